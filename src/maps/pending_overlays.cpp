// Placeholder until overlays land.
#include "maps/overlays.h"

namespace zorp {
void OverlaysOff(Zorp&) {}
void DrawOverlays(Zorp&) {}
// Until the dialogue lands the line is accepted as it stands.
bool EditReport(Zorp&, std::string&) { return true; }
}  // namespace zorp
