// Placeholder until outgoing messages land.
#include "messaging/compose.h"

namespace zorp {
void ComposeMessage(Zorp&) {}
void EraseOutgoing(Zorp&) {}
void ComposeMessageTo(Zorp&, std::string_view) {}
}  // namespace zorp
