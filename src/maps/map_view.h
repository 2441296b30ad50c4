// The map view: where the map looks and when it must move.
#pragma once

namespace zorp {

struct Zorp;

// Moves the view ahead of a tracked station that left it; true when it moved (the caller redraws).
bool TrackRecentre(Zorp& z, double lat, double lon);
// Re-selects the map (unless locked) and draws everything.
void Redraw(Zorp& z);

}  // namespace zorp
