// The hooked-station box and stepping from station to station.
#pragma once

namespace zorp {

struct Zorp;

// Draws the box and the menu line for a row.
void HookedBox(Zorp& z, int row);
// Enter on the map: hooks the station nearest the cursor (or unhooks the hooked one).
void HookNearest(Zorp& z);
// After CursorStn was stepped by one: finds the next station on screen and puts the cursor on it.
void HookStep(Zorp& z);
// The " Bcn: " line of the box for a BeaconList row (a call known only from its status text).
void HookedBeaconLine(Zorp& z, int beaconRow);

// Hooks CurStn, draws the cursor on it and, unless PageKey is "G" (the map is already on screen),
// centres the view there and redraws.
void GoToStation(Zorp& z);

}  // namespace zorp
