// Placeholder until the map view lands: the view never moves and nothing is drawn.
#include "maps/map_view.h"

namespace zorp {
bool TrackRecentre(Zorp&, double, double) { return false; }
void Redraw(Zorp&) {}
}  // namespace zorp
