// The hooked-station box: the three rows above the message line that show one station.
#pragma once

namespace zorp {

struct Zorp;

// Draws the box and its menu line for a row.
void HookedBox(Zorp& z, int row);

}  // namespace zorp
