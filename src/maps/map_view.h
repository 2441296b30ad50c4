// The map view: screen geometry, where the map looks and when it must move, the full redraw, the
// cursor, the zoom keys and the pointer on the map.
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
// Redraw without re-selecting the map.
void RedrawNoSelect(Zorp& z);
// Erases the old cursor mark and draws the new one at CursorLat, CursorLon.
void DrawCursor(Zorp& z);
// The MAPS menu; returns the action code the dispatcher performs (0 none, 1 full redraw, 2 re-plot
// the stations, 3 redraw the labels, 6 the borders, 7 the alternate map without re-selection).
int MapsMenu(Zorp& z);
// The zoom keys of the map page by scan code (PgUp, PgDn, Ctrl-PgUp, 86, Home); other codes do
// nothing (the arrows and End come through the dispatcher's table).
void MapZoomKey(Zorp& z, int scanCode);
// Moves the map cursor by screen units (dx right, dy down), without drawing it.
void MoveMapCursor(Zorp& z, double dx, double dy);

}  // namespace zorp
