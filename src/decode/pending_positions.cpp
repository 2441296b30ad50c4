// Placeholder until the position codecs land.
#include "decode/positions.h"

namespace zorp {
std::string DegMin(double) { return "00000.00"; }
std::string FormatPosition(double, double, char table) { return std::string("0000.00N") + table + "00000.00W"; }
void DecodeCompressed(Zorp&, std::string&, int) {}
std::string DecodeGrid(Zorp&, std::string_view, int) { return {}; }
}  // namespace zorp
