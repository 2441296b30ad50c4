// Placeholder until outgoing messages land.
#include "messaging/compose.h"

namespace zorp {
void ComposeMessage(Zorp&) {}
void EraseOutgoing(Zorp&) {}
void MessageStep(Zorp&) {}
void ResetMessageTimes(Zorp&) {}
void HurryMessages(Zorp&, double) {}
bool MakeMessageDue(Zorp&, int) { return false; }
bool NextMessageRetry(const Zorp&, double&) { return false; }
}  // namespace zorp
