// Station symbols and plotting on the map.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Plots one station row under the display filter; true when it was drawn.
bool PlotStation(Zorp& z, int row, std::string_view filter);
// HELP "Symbols": both symbol tables side by side for the codes 33..125.
void SymbolChart(Zorp& z);
// The colour of a station line by its mark, report type and the "/M4/".."/M7/" tags.
int StationColour(std::string_view line);
// Whether row matches a display filter ("DoD", "DoW", "DoM", "DoN", "DoT", "spcl", "obj" or a
// two-character symbol); symbol is the row's table character and code.
bool FilterMatch(Zorp& z, std::string_view filter, int row, std::string_view symbol);
// Lets the operator pick a symbol from the symbol-name table; symbol is empty when none was chosen.
void ChooseSymbol(Zorp& z, std::string& symbol, std::string& name);

}  // namespace zorp
