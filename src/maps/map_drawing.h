// The map background: vectors, labels, range rings, grids, map borders and the texts around the map,
// with the FEATURES and PLOTS menus.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// The vector polylines of the map in CurSlot (clears the screen first unless NoClear), then ScaleLine.
// A key pressed meanwhile stops the drawing at the next polyline and is queued for the command loop.
void DrawMapVectors(Zorp& z);
// The labels of the map on screen.
void DrawMapLabels(Zorp& z);
// A text ending just left of a pixel position, rowOffset rows higher; "$" and "#" texts carry a symbol.
void DrawLabel(Zorp& z, double x, double y, std::string_view text, double rowOffset, int colour);
// The four range rings when show is true; always the cursor's distance and bearing from the centre.
void RangeRings(Zorp& z, bool show);
// Lines of the Maidenhead locator grid over the view when show is true; always the cursor's locator.
void LocatorGrid(Zorp& z, bool show);
// The CAP grid for a map of the given size.
void CapGridDraw(Zorp& z, double size);
// The centres and, while the borders display is on, the borders of the maps of the map list. Mode 0
// is the full redraw's call, 1 a redraw of the borders display alone.
void MapBorders(Zorp& z, int mode);
// The scale line, the switched-off features and the track memory use.
void ScaleLine(Zorp& z);
// The FEATURES and PLOTS menus; both return the map action code (see maps/map_view.h).
int FeaturesMenu(Zorp& z);
int PlotsMenu(Zorp& z);

// Great-circle distance (nautical miles) and bearing (degrees true) from one position to another,
// longitudes west positive.
struct DistanceBearing {
  double distance = 0, bearing = 0;
};
DistanceBearing DistanceAndBearing(double lat1, double lon1, double lat2, double lon2);
// The position d nautical miles from (lat, lon) on bearing b, on the view's longitude scale.
void PointAtBearing(const Zorp& z, double lat, double lon, double bearing, double d, double& outLat, double& outLon);
// The 6-character Maidenhead locator of a position (longitude west positive).
std::string Locator(double lat, double lon);
// A pixel coordinate as the drawing primitives take it (far values kept far, never overflowing).
int Pix(double v);

}  // namespace zorp
