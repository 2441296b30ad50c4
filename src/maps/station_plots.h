// Station symbols on the map.
#pragma once

namespace zorp {

struct Zorp;

// Plots every row 0..StnCount with the display filter.
void PlotAllStations(Zorp& z);

}  // namespace zorp
