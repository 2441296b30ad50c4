// Placeholder until the WX menu lands.
#include "sensors/wx_menu.h"

namespace zorp {
void WxMenu(Zorp&, int& redraw, int&) { redraw = 0; }
}  // namespace zorp
