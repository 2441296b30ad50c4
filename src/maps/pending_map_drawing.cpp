// Placeholder until map drawing lands.
#include "maps/map_drawing.h"

namespace zorp {
void LocatorGrid(Zorp&, bool) {}
void DrawMapLabels(Zorp&) {}
void MapBorders(Zorp&, int) {}
void RangeRings(Zorp&, bool) {}
}  // namespace zorp
