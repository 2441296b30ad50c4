// Station symbols and plotting on the map.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Plots one station row under the display filter; true when it was drawn.
bool PlotStation(Zorp& z, int row, std::string_view filter);
// HELP "Symbols": both symbol tables side by side for the codes 33..125.
void SymbolChart(Zorp& z);

}  // namespace zorp
