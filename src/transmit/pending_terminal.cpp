// Placeholder until the TNC terminal lands: the hand-off does nothing observable.
#include "transmit/terminal.h"

namespace zorp {
void TncTerminal(Zorp&, std::string_view, std::string_view) {}
}  // namespace zorp
