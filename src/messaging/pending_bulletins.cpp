// Placeholder until the bulletin page lands.
#include "messaging/bulletins.h"

namespace zorp {
void ShowBulletins(Zorp&) {}
void SendBulletins(Zorp&) {}
}  // namespace zorp
