// Overlays and area objects on the map.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// Turns the overlay and area-object display off (the space bar).
void OverlaysOff(Zorp& z);
// Draws the overlays that are on.
void DrawOverlays(Zorp& z);

// The report-completion dialogue of a new or moved station line (symbol, course, speed, area shape,
// comment, time, then "New position report correct and accurate (y/n)"); true when the operator
// accepts the line, which the dialogue may have changed.
bool EditReport(Zorp& z, std::string& line);

}  // namespace zorp
