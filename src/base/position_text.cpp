// Writing a position as the station line's degrees-and-minutes text, and its base-91 digits.
#include "base/position_text.h"

#include <cmath>

#include "base/text.h"

namespace zorp {

std::string DegMin(double degrees) {
  // Positions are singles; working in single precision keeps the rounding of the hundredths the
  // same as every stored position's.
  // A value that is no single (a bad position) is written as no position at all.
  const float value = static_cast<float>(Single(degrees));
  // The magnitude's whole degrees and minutes: for a whole negative value this gives "033 00.00",
  // where splitting at floor(value) would give 32 degrees and 60 minutes.
  const float magnitude = std::fabs(value);
  const float whole = std::floor(magnitude);
  const float minutes = (magnitude - whole) * 60.0f;
  const std::string hundredths = Fmt0(static_cast<double>(minutes * 100.0f), 4);
  return Fmt0(whole, 3) + hundredths.substr(0, 2) + "." + hundredths.substr(2, 2);
}

std::string FormatPosition(double latitude, double longitude, char table) {
  const char latHemisphere = latitude >= 0 ? 'N' : 'S';
  char lonHemisphere = longitude >= 0 ? 'W' : 'E';
  if (longitude > 180) {
    longitude -= 360;
    lonHemisphere = 'E';
  } else if (longitude < -180) {
    longitude += 360;
    lonHemisphere = 'W';
  }
  return DegMin(latitude).substr(1) + latHemisphere + table + DegMin(longitude) + lonHemisphere;
}

}  // namespace zorp
