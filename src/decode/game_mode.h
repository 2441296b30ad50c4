// Game mode: two stations count the moves of a game played with position reports.
#pragma once

namespace zorp {

struct Zorp;

// Shows "My Move #n    His #m" in the second-row slot (after a game packet and after every key).
void ShowMoveLine(Zorp& z);

}  // namespace zorp
