// The help viewer and the HELP menu.
#pragma once

namespace zorp {

struct Zorp;

// The HELPs menu ("?", F1). Its pages leave Page::Help on screen (Page::PathHelp for the path
// help), so nothing drawn for the map lands on them; Page::MapOfMaps asks for the overview map.
void HelpMenu(Zorp& z);
// Pages through the file named in FileName (completed in place: ".TXT" when it has no extension,
// then "SYSTEM\" for where 0, "README\" for other values, as given for 99). The pager never goes
// back; it ends at the end of the file, on Q, or after 80 s without a key. When it ended by itself,
// PagerHintStands tells the key dispatcher that a Q still answers its "Q to QUIT". A file that cannot
// be opened goes to the trap and nothing is shown.
void ShowTextFile(Zorp& z, int where);

}  // namespace zorp
