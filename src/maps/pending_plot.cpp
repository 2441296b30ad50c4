// Placeholder until station plotting lands: nothing is drawn.
#include "maps/plot.h"

#include <string>

namespace zorp {
bool PlotStation(Zorp&, int, std::string_view) { return false; }
void SymbolChart(Zorp&) {}
int StationColour(std::string_view) { return 7; }
bool FilterMatch(Zorp&, std::string_view, int, std::string_view) { return false; }
void ChooseSymbol(Zorp&, std::string& symbol, std::string& name) {
  symbol.clear();
  name.clear();
}
}  // namespace zorp
