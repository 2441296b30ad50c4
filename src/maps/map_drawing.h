// What the map drawing offers the keys: the locator grid, the labels and the map borders.
#pragma once

namespace zorp {

struct Zorp;

// Lines of the Maidenhead locator grid over the view and the cursor's locator.
void LocatorGrid(Zorp& z, bool show);
// The labels of the map on screen.
void DrawMapLabels(Zorp& z);
// The centres and, while the borders display is on, the borders of the maps of the map list.
void MapBorders(Zorp& z, int mode);
// The range rings, or with full false only the cursor's distance and bearing from the view centre.
void RangeRings(Zorp& z, bool full);

}  // namespace zorp
