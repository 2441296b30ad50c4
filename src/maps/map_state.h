// Map list, loaded maps and the view.
#pragma once

#include <string>

namespace zorp {

struct ViewState {
  int MapIndex = 0;
  double CosLat = 1.0;  // the longitude scale of the view: cos(ViewLat), recomputed at each redraw
  int SymbolScale = 1;  // 2 on HF, 1 otherwise
};

struct MapsState {
  int MapCount = 0;
  std::string StationFilter;    // the display filter of the station plot ("" = every station)
  bool BackgroundPlot = false;  // the map is kept current while another page is on screen
  bool BordersDisplay = false;   // the map-borders display is on
  bool BordersAll = false;       // ... entered through SHOW-MapOverlaps
};

}  // namespace zorp
