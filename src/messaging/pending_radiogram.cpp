// Placeholder until radiograms land.
#include "messaging/radiogram.h"

namespace zorp {
void SendRadiogram(Zorp&) {}
void ShowRadiogram(Zorp&, char) {}
}  // namespace zorp
