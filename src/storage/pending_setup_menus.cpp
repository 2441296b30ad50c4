// Placeholder until the SETUP and CONTROLS menus land: nothing is chosen.
#include "storage/setup_menus.h"

namespace zorp {
std::string SetupMenu(Zorp&) { return {}; }
std::string ControlsMenu(Zorp&) { return {}; }
void CallLabelMenu(Zorp&) {}
}  // namespace zorp
