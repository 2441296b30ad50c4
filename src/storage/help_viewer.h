// The help viewer and the HELP menu.
#pragma once

namespace zorp {

struct Zorp;

// The HELPs menu ("?", F1); may leave ScreenMode "CD" for the overview map.
void HelpMenu(Zorp& z);
// Shows the file named in FileName: where 0 in "SYSTEM\", 99 as given, otherwise in "README\".
void ShowTextFile(Zorp& z, int where);

}  // namespace zorp
