// Placeholder until logs land.
#include "storage/logs.h"

namespace zorp {
void SaveLog(Zorp&, bool) {}
}  // namespace zorp
