// Placeholder until the help viewer lands.
#include "storage/help_viewer.h"

namespace zorp {
void HelpMenu(Zorp&) {}
void ShowTextFile(Zorp&, int) {}
}  // namespace zorp
