// Map list, loaded maps and the view.
#pragma once

#include <string>

namespace zorp {

struct ViewState {
  int MapIndex = 0;
  int SymbolScale = 1;  // 2 on HF, 1 otherwise
};

struct MapsState {
  int MapCount = 0;
};

}  // namespace zorp
