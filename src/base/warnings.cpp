// Platform warnings: told on stderr and kept, so that the tests can read them.
#include <cstdio>

#include "base/platform.h"

namespace zorp {

void Platform::Warn(std::string_view text) {
  warnings_.emplace_back(text);
  std::fprintf(stderr, "zorp: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace zorp
