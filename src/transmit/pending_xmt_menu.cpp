// Placeholder until the XMT menu and NETCON land.
#include "transmit/xmt_menu.h"

namespace zorp {
void XmtMenu(Zorp&) {}
void NetconToggle(Zorp&) {}
}  // namespace zorp
