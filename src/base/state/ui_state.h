// What the screen and the keyboard dispatcher hold between turns.
#pragma once

#include <string>

#include "base/page_table.h"

namespace zorp {

// Pixel rows of the text rows the graphic pages draw at, for the current ScreenRows and CellHeight.
// Recomputed by ScreenLayout whenever the number of rows changes.
struct RowPixels {
  double Row1 = 14, Row2 = 28, Row3 = 42, Row5 = 70;  // rows 1, 2, 3 and 5
  double Less7 = 252, Less6 = 266, Less4 = 294;       // rows ScreenRows - 7, - 6, - 4
  double Less3 = 308, Less2 = 322, Less1 = 336;       // rows ScreenRows - 3, - 2, - 1
  double Less1Top = 335;                              // the last pixel line above row ScreenRows
  double Bottom = 349;                                // the last pixel line of the screen
  double RowFactor = 1;                               // ScreenRows / 25
};

struct UiState {
  Page ScreenPage = Page::Map;  // the page on screen; the dumps write its mode text (ScreenMode=)
  std::string QueuedKey;        // one key left by any operation for the next dispatch
  std::string KeyText;          // the key being dispatched (shown by the diagnostic screen)
  std::string PickedLine;       // the list line last picked on a list page
  std::string PageKey;          // the dispatched key in capitals; "G" = the map is already shown
  std::string FileName;         // the file a file command is about to open (shown with file errors)
  int ScreenRows = 25;
  int PageRows = 16;             // ScreenRows - 9
  bool ScreenOff = false;        // the display dozes (F10)
  bool CwEnabled = false;        // announce grid squares and new traffic in Morse (CONTROLS-Cw)
  bool PagerHintStands = false;  // the help pager stopped by itself, its "Q to QUIT" not yet answered
  std::string LastFind;          // the last search text of OPERATIONS-Find, offered next time
  double AlertTime = 0;          // when the bulletin or net-minimize alert last sounded
  std::string RawLine;           // the last line typed at a line prompt, as typed (not upper-cased)
  RowPixels Layout;
};

}  // namespace zorp
