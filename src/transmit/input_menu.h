// The INPUT menu: own position, heading, status and objects.
#pragma once

namespace zorp {

struct Zorp;

// "INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Save-pos, Up-pos".
void InputMenu(Zorp& z);
// Moves a row (a station or object) to the map cursor through the object editor and stores it when
// the operator confirms.
void MoveStationToCursor(Zorp& z, int row);
// Edits a row's position as an object (position entry and report completion) and stores it when
// the operator confirms.
void EditAsObject(Zorp& z, int row);

}  // namespace zorp
