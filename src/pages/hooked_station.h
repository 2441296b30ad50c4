// The hooked-station box.
#pragma once

namespace zorp {

struct Zorp;

// Draws the box and the menu line for a row.
void HookedBox(Zorp& z, int row);

}  // namespace zorp
