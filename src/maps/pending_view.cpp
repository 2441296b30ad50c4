// Placeholder until the map view lands.
#include "maps/view.h"

namespace zorp {
void SetupScreenGeometry(Zorp&) {}
void Redraw(Zorp&) {}
std::string MouseOnMap(Zorp&, const PointerState&) { return {}; }
}  // namespace zorp
