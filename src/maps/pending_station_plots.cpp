// Placeholder until station plotting lands.
#include "maps/station_plots.h"

namespace zorp {
void PlotAllStations(Zorp&) {}
}  // namespace zorp
