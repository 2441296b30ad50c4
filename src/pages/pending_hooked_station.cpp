// Placeholder until the hooked-station box lands.
#include "pages/hooked_station.h"

namespace zorp {
void HookedBox(Zorp&, int) {}
}  // namespace zorp
