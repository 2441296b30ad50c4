// Map list, loaded maps and the view.
#pragma once

#include <string>

namespace zorp {

struct ViewState {
  int MapIndex = 0;
};

struct MapsState {
  int MapCount = 0;
  bool BordersDisplay = false;   // the map-borders display is on
  bool BordersAll = false;       // ... entered through SHOW-MapOverlaps
};

}  // namespace zorp
