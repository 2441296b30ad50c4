// The map list and the message row it reports on.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Reads "MAPLISTS\MAPLIST." + MapListName; the first call also sets the view centre and range.
void LoadMapList(Zorp& z);
// Prints text on the bottom screen row from column 1, padded or cut to 80 characters.
void ShowMessage(Zorp& z, std::string_view text, int colour = 0);

}  // namespace zorp
