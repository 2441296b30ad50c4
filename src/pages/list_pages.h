// The station list pages.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// The POSITIONS page.
void ShowPositions(Zorp& z);
// The HEARD page.
void ShowHeard(Zorp& z);
// The LATEST STATUS page.
void ShowLatestStatus(Zorp& z);
// The DIGI-PATH page; with a search text only the paths that contain it.
void ShowDigiPaths(Zorp& z, std::string_view search);
// The page of all new status texts, messages and bulletins; clear draws its header first.
void ShowAllNew(Zorp& z, int clear);
// The JUST menu; returns non-zero when the map must be redrawn.
int JustMenu(Zorp& z);
// The command menus of the line under the line cursor (Enter on a POSITIONS, HEARD or DIGI-PATH page,
// and on the LATEST STATUS page).
void StationCommands(Zorp& z);
void StatusCommands(Zorp& z);
// The window keys of a list page by scan code (PgUp, PgDn, Home and the like): move the window and
// show the page chosen by PageKey again; other codes do nothing.
void PageScrollKey(Zorp& z, int scanCode);
// Moves the line cursor by screen units (dx right, dy down).
void MoveListCursor(Zorp& z, int dx, int dy);
// Puts the line cursor on a text row of the page on screen.
void ListCursorTo(Zorp& z, int row);

}  // namespace zorp
