// Compressed positions: base-91 latitude and longitude, course, speed or range, and their origin.
#include <cmath>

#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/positions.h"

namespace zorp {

namespace {

// Compression origins, 5 characters apart, each name enclosed in "/".
constexpr std::string_view kOrigins = "/0000/BTxt/ZORP/3333/KPC3/Pico/Trkr/Cngd/";
// NMEA sources 8, 16 and 24, each 7 characters at source - 7.
constexpr std::string_view kSources = "GLL fix8GGA fix6RMC fix";

// Worked in double: a single-precision base of 1.0023 raised to the thousands is off by feet.
double Power(double base, int exponent) { return std::pow(base, static_cast<double>(exponent)); }

}  // namespace

double Base91Group(std::string_view digits) {
  double value = 0;
  for (size_t k = 0; k < 3 && k < digits.size(); ++k) value = value * 91 + Base91Digit(digits[k]);
  return value;
}

double CompressedLatitude(std::string_view digits) {
  return static_cast<float>(90.0f - static_cast<float>(Base91Group(digits)) / static_cast<float>(CompressedLatScale));
}

double CompressedLongitude(std::string_view digits) {
  return static_cast<float>(180.0f - static_cast<float>(Base91Group(digits)) / static_cast<float>(CompressedLonScale));
}

bool DecodeCompressed(Zorp& z, std::string& line, int b) {
  (void)z;
  const int c = b - 7;  // the header colon
  if (c < 1 || static_cast<int>(line.size()) < c + 21) return false;
  const std::string latDigits = Mid(line, c + 10, 4), lonDigits = Mid(line, c + 14, 4);
  for (char d : latDigits + lonDigits)
    if (!IsBase91(d)) return false;

  char table = At(line, c + 9);
  if (table >= 'a' && table <= 'j') table = static_cast<char>(table - 49);
  const std::string position = FormatPosition(CompressedLatitude(latDigits), CompressedLongitude(lonDigits), table);

  const char symbol = At(line, c + 18);
  const int cv = Base91Digit(At(line, c + 19));
  const int sv = Base91Digit(At(line, c + 20));
  const int tv = Base91Digit(At(line, c + 21));
  std::string comment = Mid(line, c + 22);
  std::string extension;
  std::string separator = "/";
  if (cv < 0) {
    separator.clear();
  } else if (cv <= 89) {
    extension = Fmt0(cv * 4, 3) + "/" + Fmt0(Power(1.08, sv) - 1, 3);
  } else if (cv == Base91Digit('{')) {
    extension = "Rng" + Fmt0(2 * Power(1.08, sv), 4);
  }

  // A blank c says that c, s and T carry nothing, so the type byte is read only after a real c.
  if (cv >= 0 && tv >= 0) {
    const int origin = tv & 7, source = tv & 24;
    if (origin > 3 && source != 0) {
      comment = std::string(kOrigins.substr(static_cast<size_t>(origin) * 5, 6)) + (tv > 63 ? "Good " : "Last ") +
                std::string(kSources.substr(static_cast<size_t>(source) - 8, 7));
    }
    if (source == 16) extension = "/A=" + Fmt0(Power(1.0023, cv * 91 + sv), 6);
  }

  line = Left(line, c + 8) + position + symbol + extension + separator + comment;
  return true;
}

}  // namespace zorp
