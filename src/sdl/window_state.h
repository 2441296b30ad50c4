// What the window remembers from one start to the next: full screen or not, and the size of the
// window when it is not full screen. Kept in a small text file in the home ("window.state"), apart
// from the configuration file, whose lines are fixed.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct WindowState {
  bool fullScreen = false;
  int width = 0, height = 0;  // 0: the size chosen for the desktop
};

// "fullscreen=0|1", "width=N", "height=N" lines; unknown lines and bad values are ignored, so a
// damaged file only loses what it damaged. Sizes out of 160..16384 count as unset.
WindowState ParseWindowState(std::string_view text);
std::string WindowStateText(const WindowState& s);

// Reads the file (a missing or unreadable one gives the defaults) and writes it (under a temporary
// name, renamed over the old one; a failed write is ignored: the next start just uses the defaults).
WindowState LoadWindowState(const std::string& path);
void SaveWindowState(const std::string& path, const WindowState& s);

}  // namespace zorp
