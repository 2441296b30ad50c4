// The map view: screen geometry, the projection between positions and pixels, the cursor, the full
// redraw and its range legend, the map keys, the auto-track move and the pointer on the map.
#pragma once

#include <string>

#include "base/platform.h"

namespace zorp {

struct Zorp;

// Sets up the graphics surface, its colours and the display geometry.
void SetupScreenGeometry(Zorp& z);

// The scales of the view at its range: PixPerDeg, XAspect and VPixPerDeg.
void ViewScales(Zorp& z);
// Pixel column of a longitude and pixel row of a latitude; +-20000 for anything more than twice the
// range (in degrees) from the centre.
double XOf(const Zorp& z, double lon);
double YOf(const Zorp& z, double lat);
// The position under a pixel.
double LonOfX(const Zorp& z, double x);
double LatOfY(const Zorp& z, double y);
// The perspective transform of the tilted view, applied after XOf and YOf.
struct Pixel {
  double x = 0, y = 0;
};
Pixel Tilt(const Zorp& z, double x, double y);
// XOf and YOf, then Tilt when the tilted view is on.
Pixel ScreenPoint(const Zorp& z, double lat, double lon);
// The range limits applied before each map draw.
void ClampRange(Zorp& z);
// True when a key waits (a queued one, or one read now and queued for the command loop): long
// drawing stops so the key is answered at once.
bool MapKeyWaiting(Zorp& z);

// Erases the old cursor mark and draws the new one at CursorLat, CursorLon.
void DrawCursor(Zorp& z);
// Re-selects the map (unless locked) and draws everything.
void Redraw(Zorp& z);
// Redraw without re-selecting the map.
void RedrawNoSelect(Zorp& z);
// The range at row 1 and, in the tilted view, the altitude scale.
void RangeLegend(Zorp& z);
// The text of the range legend: "Nmile" or "KiloM" and the last 4 characters of the range.
std::string RangeLegendText(double range, bool km);
// The regional map list suggested for a position ("CEN", "WES", "NW", "SE", "NEA", "EAS", "MID").
std::string RegionFor(double lat, double lon);
// Keeps the regional map list hint for the cursor position, or clears it.
void UpdateRegionHint(Zorp& z);

// The MAPS menu; returns the action code the dispatcher performs (0 none, 1 full redraw, 2 re-plot
// the stations, 3 redraw the labels, 6 the borders, 7 the alternate map without re-selection).
int MapsMenu(Zorp& z);
// The zoom keys of the map page by scan code (PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn or 86, Home); other codes do
// nothing (the arrows and End come through the dispatcher's table).
void MapZoomKey(Zorp& z, int scanCode);
// Moves the map cursor by screen units (dx right, dy down), without drawing it.
void MoveMapCursor(Zorp& z, double dx, double dy);

// Moves the view ahead of a tracked station that left it; true when it moved (the caller redraws).
bool TrackRecentre(Zorp& z, double lat, double lon);
// Hands the pointer's position and buttons to the map cursor; may leave a key in KeyText. Returns
// "c" when the pointer must be put back at the map's centre.
std::string MouseOnMap(Zorp& z, const PointerState& pointer);

// Scan codes of the zoom keys.
namespace zoomkey {
constexpr int Home = 71, PgUp = 73, PgDn = 81, Eighth = 86, CtrlPgDn = 118, CtrlPgUp = 132;
}  // namespace zoomkey

// What the caller does after a map menu.
namespace mapaction {
constexpr int None = 0, Redraw = 1, PlotStations = 2, Labels = 3, Borders = 6, Alternate = 7;
}  // namespace mapaction

}  // namespace zorp
