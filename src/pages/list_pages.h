// The station list pages.
#pragma once

namespace zorp {

struct Zorp;

// The POSITIONS page.
void ShowPositions(Zorp& z);

}  // namespace zorp
