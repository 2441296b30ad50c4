// Placeholder until the bulletin page lands.
#include "messaging/bulletins.h"

namespace zorp {
void ShowBulletins(Zorp&) {}
}  // namespace zorp
