// The screen-row layout of the graphic pages for the current number of text rows.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// Recomputes the pixel rows of UiState::Layout and PageRows for ScreenRows and CellHeight, and gives
// back in key the key that shows the page on screen again (its row's key, base/page_table.h). Put
// into QueuedKey, it re-shows the page in the new layout on the next turn.
void ScreenLayout(Zorp& z, std::string& key);

// Whether F7 would now show 43 rows: only with ScreenLines 43, and not while they already show.
bool RowsToggleGives43(const Zorp& z);

}  // namespace zorp
