// Overlays and area objects on the map.
#pragma once

#include <string>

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

// The report-completion dialogue of a new or moved station line (symbol, course, speed, area shape,
// comment, time, then "New position report correct and accurate (y/n)"); true when the operator
// accepts the line, which the dialogue may have changed.
bool EditReport(Zorp& z, std::string& line);

}  // namespace zorp
