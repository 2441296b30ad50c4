// The position encodings every decoder shares: fixed-width number texts, the 18-character position
// text of a station line, and the compressed and grid-square forms turned into it.
#pragma once

#include <string>
#include <string_view>

#include "base/position_text.h"

namespace zorp {

struct Zorp;

// Only the first three digits of a four-digit group carry the position (single precision holds no
// more); these are the scales of that three-digit value.
constexpr double CompressedLatScale = 4186;  // three-digit units per degree of latitude
constexpr double CompressedLonScale = 2093;  // three-digit units per degree of longitude
// The number of the first three digits of a group (91 squared x d1 + 91 x d2 + d3).
double Base91Group(std::string_view digits);
// Decimal degrees of a latitude or longitude group (longitude west positive).
double CompressedLatitude(std::string_view digits);
double CompressedLongitude(std::string_view digits);

// Rewrites a compressed report (b = header colon + 7) into the plain layout. Returns false and leaves
// the line unchanged when the block is too short or its position digits are not base-91 digits.
bool DecodeCompressed(Zorp& z, std::string& line, int b);

// A grid square read from an 8-character window: "[" (or any first character), two field letters,
// two square digits, then "]" or two sub-square letters. The random numbers r1, r2 in [0, 1) spread
// stations that report only a square over it.
struct GridFix {
  bool valid = false;
  double latitude = 0, longitude = 0;  // west positive
  int style = 0;                       // ambiguity: 4 (square only) or 6 (sub-square)
};
GridFix ParseGrid(std::string_view window, double r1, double r2);
// The 18-character position text of a valid fix with its ambiguity blanks, or "" when not valid.
std::string GridPositionText(const GridFix& fix);
// The 18-character position text of a grid square at start + 1, or "" when there is none.
std::string DecodeGrid(Zorp& z, std::string_view line, int start);

}  // namespace zorp
