#include <cstdio>

int main() {
  std::puts("zorp " ZORP_VERSION);
  return 0;
}
