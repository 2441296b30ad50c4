// Placeholder until the map view lands.
#include "maps/view.h"

namespace zorp {
void SetupScreenGeometry(Zorp&) {}
void Redraw(Zorp&) {}
void RedrawNoSelect(Zorp&) {}
std::string MouseOnMap(Zorp&, const PointerState&) { return {}; }
void DrawCursor(Zorp&) {}
int MapsMenu(Zorp&) { return 0; }
void MapZoomKey(Zorp&, int) {}
void MoveMapCursor(Zorp&, double, double) {}
}  // namespace zorp
