// The INPUT menu: own position, heading, status and objects.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// The position prompts, starting from an 18-character position text (blanked where the map scale
// cannot resolve it); asks again until the text is well formed. False when the operator gives no
// answer to a text that cannot be used.
bool PositionEntry(Zorp& z, std::string_view start, std::string& accepted);
// "INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Save-pos, Up-pos".
void InputMenu(Zorp& z);
// Moves a row (a station or object) to the map cursor through the object editor and stores it when
// the operator confirms.
void MoveStationToCursor(Zorp& z, int row);

}  // namespace zorp
