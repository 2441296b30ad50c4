// The WX menu.
#pragma once

namespace zorp {

struct Zorp;

// "WX:  Alarms>, Calls>, Displays>, Enter, GetMETAR, Log, Metric, Query". labels is the number of
// labels of the map on screen (it may be changed); redraw becomes -1 when the map must be redrawn.
void WxMenu(Zorp& z, int& redraw, int& labels);

}  // namespace zorp
