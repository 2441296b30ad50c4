// The map view: screen geometry, where the map looks and when it must move, the full redraw and the
// pointer on the map.
#pragma once

#include <string>

#include "platform/platform.h"

namespace zorp {

struct Zorp;

// Sets up the graphics surface, its colours and the display geometry.
void SetupScreenGeometry(Zorp& z);
// Re-selects the map (unless locked) and draws everything.
void Redraw(Zorp& z);
// Moves the view ahead of a tracked station that left it; true when it moved (the caller redraws).
bool TrackRecentre(Zorp& z, double lat, double lon);
// Hands the pointer's position and buttons to the map cursor; may leave a key in KeyText. Returns
// "c" when the pointer must be put back at the map's centre.
std::string MouseOnMap(Zorp& z, const PointerState& pointer);

}  // namespace zorp
