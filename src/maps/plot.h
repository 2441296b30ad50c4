// Station symbols and plotting on the map.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Plots one station row (StnCapacity = the line being stored) under the display filter; true when it
// was drawn.
bool PlotStation(Zorp& z, int row, std::string_view filter);
// Draws a two-character symbol (table, code) centred on a pixel; nothing when its text cell is off
// the screen.
void DrawSymbol(Zorp& z, std::string_view symbol, double x, double y, int colour);
// The colour of a station line by its mark, report type and comment.
int StationColour(std::string_view line);
// Hours since a station line's time stamp (columns 12-18).
double StationAge(const Zorp& z, std::string_view stamp);
// Miles of a "PHGphgd", "DFSshgd" or "Rngrrrr" extension (the 7 characters at column 38).
double PhgRange(const Zorp& z, std::string_view ext);
// Whether row matches a display filter ("DoD", "DoW", "DoM", "DoN", "DoT", "spcl", "obj" or a
// two-character symbol); symbol is the row's table character and code.
bool FilterMatch(Zorp& z, std::string_view filter, int row, std::string_view symbol);
// The same test for a station line (its mark, report type and symbol).
bool LineMatchesFilter(std::string_view filter, std::string_view line);
// Lets the operator pick a symbol from the symbol-name table; symbol is empty when none was chosen.
void ChooseSymbol(Zorp& z, std::string& symbol, std::string& name);
// The call-sign (or weather) label beside a plotted symbol.
void CallLabel(Zorp& z, double x, double y, std::string_view symbol, std::string_view text, int colour);
// The note naming the active display filter.
void FilterNotice(Zorp& z);
// The position of a station line (columns 19-36): degrees, north and west positive.
void StationPosition(std::string_view line, double& lat, double& lon);

}  // namespace zorp
