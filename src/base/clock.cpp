// The clock's shared members: the random-number generator and the classic date and time texts, which
// every clock (real or virtual) derives from its own Now().
#include <cmath>
#include <cstdio>

#include "base/platform.h"

namespace zorp {

namespace {

// SplitMix64: a full-period 64-bit generator with good statistical quality and a one-word state, so a
// seed reproduces the same sequence on every platform.
uint64_t NextSplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

double Clock::Rnd() {
  // The top 53 bits give every double in [0, 1) on a 2^-53 grid; 1.0 itself cannot come out.
  return static_cast<double>(NextSplitMix(rngState_) >> 11) * 0x1.0p-53;
}

void Clock::Seed(uint64_t seed) { rngState_ = seed; }

std::string Clock::DateText() {
  LocalTime t = Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string Clock::TimeText() {
  LocalTime t = Now();
  int sec = static_cast<int>(std::floor(t.second));
  if (sec < 0) sec = 0;
  if (sec > 59) sec = 59;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, sec);
  return buf;
}

}  // namespace zorp
