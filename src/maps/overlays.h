// Overlays and area objects on the map.
#pragma once

namespace zorp {

struct Zorp;

// Turns the overlay and area-object display off (the space bar).
void OverlaysOff(Zorp& z);
// Draws the overlays that are on.
void DrawOverlays(Zorp& z);

}  // namespace zorp
