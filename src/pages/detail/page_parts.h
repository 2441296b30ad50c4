// Pieces the list pages and their commands share inside this folder.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

namespace detail {

// Text at a cell in a colour (-1 = the screen's current colour).
void Text(Zorp& z, int row, int col, std::string_view text, int colour = -1);
// Records which list row a text row shows; -1 from LineRowAt when none.
void SetLineRow(Zorp& z, int textRow, int listRow);
int LineRowAt(const Zorp& z, int textRow);
// The POSITIONS header (key, filter note, column header, rule, J hint, help line).
void PositionsHeader(Zorp& z);
// Draws the line cursor where ListCursorY says, restoring the row it was drawn on before.
void DrawListCursor(Zorp& z);
// A page with a line cursor is on screen (its row's lineCursor: POSITIONS, JUST, HEARD, DIGI-PATH,
// LATEST STATUS).
bool ListPageShown(const Zorp& z);
// Shows the page on screen again from its window.
void RedrawPage(Zorp& z);
// The ALL page with only one sender's lines.
void ShowAllNewFor(Zorp& z, std::string_view call9);

}  // namespace detail
}  // namespace zorp
