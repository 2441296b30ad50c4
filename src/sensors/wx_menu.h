// The WX menu.
#pragma once

namespace zorp {

struct Zorp;

// "WX:  Alarms>, Calls>, Displays>, Enter, GetMETAR, Log, Metric, Query". labels is the number of
// labels of the map on screen (it may be changed); redraw becomes -1 when the map must be redrawn.
void WxMenu(Zorp& z, int& redraw, int& labels);

// Show-countys: the labels (1..labels) of the map on screen that name counties (third character "_"),
// kept in WxState::CountyLabels and marked on the map.
void ShowCounties(Zorp& z, int labels);
// Windflow: the inverse-square-distance weighted wind of the weather stations on a grid over the
// map, kept in WxState::WindFlow and drawn as short arrows.
void ComputeWindFlow(Zorp& z);

}  // namespace zorp
