// Placeholder until the hooked-station box lands: the hand-off does nothing observable.
#include "pages/hooked_station.h"

namespace zorp {
void HookedBox(Zorp&, int) {}
}  // namespace zorp
