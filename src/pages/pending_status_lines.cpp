// Placeholder until the status lines land.
#include "pages/status_lines.h"

namespace zorp {
void SensorStatusRefresh(Zorp&) {}
}  // namespace zorp
