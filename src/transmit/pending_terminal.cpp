// Placeholder until the terminals land: the hand-offs do nothing observable.
#include "transmit/terminal.h"

namespace zorp {
void TncTerminal(Zorp&, std::string_view, std::string_view) {}
void DeviceTerminal(Zorp&, std::string_view) {}
}  // namespace zorp
