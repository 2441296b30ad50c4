// The XMT menu and NETCON cycling.
#pragma once

namespace zorp {

struct Zorp;

// "XMT:  All, Bulletins, CQ, LastACK, Messages, Objects, Posit, Query, Status".
void XmtMenu(Zorp& z);
// Ctrl-N: NETCON off (and the notice line cleared) when it is on; otherwise on, after asking
// "Enter cycle period".
void NetconToggle(Zorp& z);

}  // namespace zorp
