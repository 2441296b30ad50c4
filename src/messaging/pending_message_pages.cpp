// Placeholder until the message pages land.
#include "messaging/message_pages.h"

namespace zorp {
void ShowMessages(Zorp&) {}
void ShowTraffic(Zorp&) {}
void KillOldMessages(Zorp&) {}
}  // namespace zorp
