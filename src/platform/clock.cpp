#include <cstdio>

#include "platform/platform.h"

namespace zorp {

// splitmix64: small, fast and well distributed; 24 bits make a single-precision fraction.
double Clock::Rnd() {
  uint64_t x = (rngState_ += 0x9E3779B97F4A7C15ULL);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return static_cast<double>(x >> 40) / 16777216.0;
}

void Clock::Seed(uint64_t seed) { rngState_ = seed; }

std::string Clock::DateText() {
  const LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string Clock::TimeText() {
  const LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, static_cast<int>(t.second));
  return buf;
}

}  // namespace zorp
