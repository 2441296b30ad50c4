// Placeholder until overlays land.
#include "maps/overlays.h"

namespace zorp {
void OverlaysOff(Zorp&) {}
void DrawOverlays(Zorp&) {}
}  // namespace zorp
