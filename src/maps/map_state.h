// Map list, loaded maps and the view.
#pragma once

#include <string>

namespace zorp {

struct ViewState {
  int MapIndex = 0;
};

struct MapsState {
  int MapCount = 0;
};

}  // namespace zorp
