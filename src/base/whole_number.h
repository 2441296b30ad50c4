// Numbers from outside (the air, a port, a file, a prompt) become ints only through these: a bare
// cast of a value beyond int's range, of infinity or of NaN is undefined behaviour, and such values
// are exactly what a garbled packet or a stray keystroke delivers. Each field chooses what a value out
// of its range means: clamped to the nearest end, or rejected as a bad field.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace zorp {

// x cut toward zero (as a cast does) and held within [lo, hi]; NaN counts as 0.
inline int ClampToInt(double x, int lo, int hi) {
  if (std::isnan(x)) x = 0;
  if (x <= lo) return lo;
  if (x >= hi) return hi;
  return static_cast<int>(x);
}

// The same over the whole range of int, for a number whose field has no range of its own (a bit mask,
// a count that is tested afterwards).
inline int ClampToInt(double x) {
  return ClampToInt(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// x cut toward zero when that lies within [lo, hi]; nothing when it does not (NaN and infinity
// included), for the fields where an out-of-range number makes the field bad.
inline std::optional<int> IntWithin(double x, int lo, int hi) {
  if (!(x > lo - 1.0 && x < hi + 1.0)) return std::nullopt;
  return static_cast<int>(x);
}

}  // namespace zorp
