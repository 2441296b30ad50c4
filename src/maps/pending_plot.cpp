// Placeholder until station plotting lands: nothing is drawn.
#include "maps/plot.h"

namespace zorp {
bool PlotStation(Zorp&, int, std::string_view) { return false; }
void SymbolChart(Zorp&) {}
}  // namespace zorp
