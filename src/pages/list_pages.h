// The station list pages: POSITIONS, HEARD, LATEST STATUS, DIGI-PATH, ALL and the JUST selection,
// their window over the lists, the line cursor and the command menus of the line under it.
#pragma once

#include <string>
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
// The next screen of stations matching the display filter, on screen or into JustOutput.
void JustPage(Zorp& z);
// The command menus of the line under the line cursor (Enter on a POSITIONS, HEARD or DIGI-PATH page,
// and on the LATEST STATUS page).
void StationCommands(Zorp& z);
void StatusCommands(Zorp& z);
// The window keys of a list page by scan code (PgUp, PgDn, Home and the like): move the window and
// show the page chosen by PageKey again; other codes do nothing.
void PageScrollKey(Zorp& z, int scanCode);
// Moves the line cursor by screen units (dx right, dy down).
void MoveListCursor(Zorp& z, int dx, int dy);
// Puts the line cursor on a row of the page on screen, counted as the find command does: the window's
// first line is row 5.
void ListCursorTo(Zorp& z, int row);
// A pointer click at raster line pixelY on a list page puts the line cursor on that text row; true
// when a list page is on screen (the click then stands for Enter).
bool ListCursorAtPointer(Zorp& z, int pixelY);

// Pieces every page is made of.

// Fits the window [first, last] over rows 0..count: a first beyond the end starts over, a negative
// one shows the last page. With more than PageRows rows, row 3 shows "Pg n of m" from column 71.
void PageWindow(Zorp& z, int& first, int count, int& last);
// One list line at a text row: a line longer than 36 characters whose mark (column 10) is "T", "A",
// "S" or "R" is shown in colour 11, 12, 13 or 14, any other in colour.
void PrintLine(Zorp& z, int row, std::string_view text, int colour);
// The colour PrintLine gives a line.
int LineColour(std::string_view text, int colour);
// The cursor hint (when showHint is not 0) and the display and menu keys on the message row.
void HelpLine(Zorp& z, int showHint);
// n cells of 3 characters from a row's history: the count of each hour, " ." for none.
std::string HourCells(const Zorp& z, int row, int n);
// The station row shown on a text row of the POSITIONS, HEARD or DIGI-PATH page, -1 for none.
int StationAtRow(const Zorp& z, int textRow);
// The text row the line cursor is on.
int ListCursorRow(const Zorp& z);

}  // namespace zorp
