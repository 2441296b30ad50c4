// The position text of a station line (columns 19-36) and the base-91 digits of its compressed
// form: what the decoders, the encoders of the own reports and the map's cursor all write.
#pragma once

#include <string>

namespace zorp {

// Three degree digits, two minute digits, ".", two hundredths digits. Minutes are rounded to
// hundredths without carrying into the degrees, so 59.999 minutes reads "60.00".
std::string DegMin(double degrees);
// Latitude, hemisphere, table character, longitude, hemisphere: columns 19-36 of a station line.
// Longitude is west positive; beyond +-180 it wraps into the other hemisphere.
std::string FormatPosition(double latitude, double longitude, char table);

// Base-91 arithmetic of the compressed form, shared by the decoder and the encoder. A digit's value is
// its character code minus 33; valid digits are 0 .. 90 ("!" .. "{").
constexpr int Base91Digit(char c) { return static_cast<unsigned char>(c) - 33; }
constexpr char Base91Char(int value) { return static_cast<char>(value + 33); }
constexpr bool IsBase91(char c) { return Base91Digit(c) >= 0 && Base91Digit(c) <= 90; }

}  // namespace zorp
