// Placeholder until replay lands.
#include "storage/replay.h"

namespace zorp {
void ReplayTrackMemory(Zorp&) {}
}  // namespace zorp
