// Placeholder until the track history file lands: the track memory is left as it is.
#include "storage/track_history.h"

namespace zorp {
void SaveHistory(Zorp&, bool) {}
}  // namespace zorp
