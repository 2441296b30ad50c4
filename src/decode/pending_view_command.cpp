// Placeholder until the view command lands.
#include "decode/view_command.h"

namespace zorp {
void ViewCommand(Zorp&) {}
}  // namespace zorp
