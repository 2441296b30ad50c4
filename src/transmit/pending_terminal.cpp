// Placeholder until the terminals land.
#include "transmit/terminal.h"

namespace zorp {
void TncTerminal(Zorp&, std::string&, std::string_view) {}
void DeviceTerminal(Zorp&, std::string&) {}
}  // namespace zorp
