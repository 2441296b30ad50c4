// The map list and the message row it reports on.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Reads "MAPLISTS\MAPLIST." + MapListName; the first call also sets the view centre and range.
void LoadMapList(Zorp& z);
// Completes a file name the operator typed: "." + ext is appended when the name (from its third
// character on, so "..\X" counts as bare) has no "."; dir + "\" is put in front unless the name names a
// drive ("X:..."), begins with "\", with ".." or with "/" (a real absolute path). An empty name stays
// empty apart from the directory.
std::string MapFileName(std::string_view name, std::string_view dir, std::string_view ext);
// Prints text on the bottom screen row from column 1, padded or cut to 80 characters.
void ShowMessage(Zorp& z, std::string_view text, int colour = 0);

}  // namespace zorp
