// The position encodings every decoder shares: fixed-width number texts, the 18-character position
// text of a station line, and the compressed and grid-square forms turned into it.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Three degree digits, two minute digits, ".", two hundredths digits.
std::string DegMin(double degrees);
// Latitude, hemisphere, table character, longitude, hemisphere: columns 19-36 of a station line.
// Longitude is west positive.
std::string FormatPosition(double latitude, double longitude, char table);
// Rewrites a compressed report (b = header colon + 7) into the plain layout.
void DecodeCompressed(Zorp& z, std::string& line, int b);
// The 18-character position text of a grid square at start + 1, or "" when there is none.
std::string DecodeGrid(Zorp& z, std::string_view line, int start);

}  // namespace zorp
