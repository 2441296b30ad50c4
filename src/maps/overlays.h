// Overlays and area objects on the map.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Turns the overlay and area-object display off (the space bar).
void OverlaysOff(Zorp& z);
// Draws the overlays that are on.
void DrawOverlays(Zorp& z);
// The DF plots of the full redraw, when they are on.
void DrawDfPlots(Zorp& z);
// The MAPS menu's mile-marker finder, overlays menu and SHOW-Callsigns call-area labels; the PLOTS
// menu's DF sub-menu and traffic plot. Each returns a map action code (0 none).
int MileMarkerFinder(Zorp& z);
int OverlaysMenu(Zorp& z);
int CallAreaLabels(Zorp& z);
int DfPlotsMenu(Zorp& z);
int TrafficPlot(Zorp& z);
// The DF bearing line drawn after the symbol of a station with the DF symbol.
void DfBearingLine(Zorp& z, int row, double x, double y);
// The colour of a DF strength circle (the strength plot) for a station row.
int DfStrengthColour(Zorp& z, int row);

// The shape of an area object (symbol "\l"): its type digit, colour, the far corner in pixels and
// the half-width of a line area in pixels on each side (0 when none).
struct AreaGeometry {
  int type = 0, colour = 0;
  double farX = 0, farY = 0, halfWidth = 0;
};
AreaGeometry AreaShape(const Zorp& z, std::string_view line);
// Draws the area of an area-object row whose position is at pixel (x, y).
void DrawAreaShape(Zorp& z, int row, double x, double y);
// The offset code of an offset of d degrees (v stands for v * v / 1500 degrees), at most 99.
int AreaOffsetCode(double degrees);

// The report-completion dialogue of a new or moved station line (symbol, course, speed, area shape,
// comment, time, then "New position report correct and accurate (y/n)"); true when the operator
// accepts the line, which the dialogue may have changed.
bool EditReport(Zorp& z, std::string& line);

}  // namespace zorp
