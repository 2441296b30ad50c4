// Game mode: two stations counting the moves of a game played with position reports.
#pragma once

namespace zorp {

struct Zorp;

// While game mode is on, shows "My Move #" + MyMove + "    His #" + HisMove in the second-row slot;
// does nothing while it is off.
void ShowGameMoveLine(Zorp& z);

}  // namespace zorp
