// What the screen and the keyboard dispatcher hold between turns.
#pragma once

#include <string>

namespace zorp {

struct UiState {
  std::string ScreenMode = " MP";  // the page on screen (" MP" map, "POS", "READ", ...)
  std::string QueuedKey;           // one key left by any operation for the next dispatch
  std::string KeyText;             // the key being dispatched (shown by the diagnostic screen)
  std::string PickedLine;          // the list line last picked on a list page
  std::string PageKey;
  std::string FileName;            // the file a file command is about to open (shown with file errors)
  int ScreenRows = 25;
  int PageRows = 16;               // ScreenRows - 9
  bool ScreenOff = false;          // the display dozes (screen saver)
  bool CwEnabled = false;          // announce grid squares and new traffic in Morse (CONTROLS-Cw)
  int AlarmStn = -1;               // row whose alert mark the main loop announces, -1 none
};

}  // namespace zorp
