// Placeholder until incoming messages land: the hand-off does nothing observable.
#include "messaging/incoming.h"

namespace zorp {
void HandleMessage(Zorp&, std::string_view, int, std::string_view) {}
}  // namespace zorp
