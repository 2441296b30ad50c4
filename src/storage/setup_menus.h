// The SETUP and CONTROLS menus.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// Alt-S: "SETUP:  Comm>, DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC". Returns "SAVE" when the
// settings are to be saved, "DoPos" when the POSITIONS page is to be shown, else another text.
std::string SetupMenu(Zorp& z);
// "CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Uplnks". Returns the item chosen ("" none).
std::string ControlsMenu(Zorp& z);

}  // namespace zorp
