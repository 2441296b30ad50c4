// Placeholder until the hooked-station box lands.
#include "pages/hooked_station.h"

namespace zorp {
void HookedBox(Zorp&, int) {}
void HookNearest(Zorp&) {}
void HookStep(Zorp&) {}
void HookedBeaconLine(Zorp&, int) {}
}  // namespace zorp
