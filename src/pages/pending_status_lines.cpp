// Placeholder until the status lines land.
#include "pages/status_lines.h"

namespace zorp {
void SensorStatusRefresh(Zorp&) {}
void StatusLines(Zorp&) {}
}  // namespace zorp
