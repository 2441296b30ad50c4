// Placeholder until direction finding lands.
#include "sensors/direction_finding.h"

namespace zorp {
void CancelStaleBeamHeading(Zorp&) {}
}  // namespace zorp
