// Placeholder until the map view lands: the view never moves and nothing is drawn.
#include "maps/map_view.h"

namespace zorp {
void SetupScreenGeometry(Zorp&) {}
void Redraw(Zorp&) {}
bool TrackRecentre(Zorp&, double, double) { return false; }
std::string MouseOnMap(Zorp&, const PointerState&) { return {}; }
void RedrawNoSelect(Zorp&) {}
void DrawCursor(Zorp&) {}
int MapsMenu(Zorp&) { return 0; }
void MapZoomKey(Zorp&, int) {}
void MoveMapCursor(Zorp&, double, double) {}
}  // namespace zorp
