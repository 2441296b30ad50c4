// The satellite page (GPS-Plot): where the own GPS sees its satellites, and their signals.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// SETUP-GPS-Plot, the page on its own: draws it (Page::Satellites, the shared port switched to the GPS), shows every
// line the GPS sends until a key is pressed, then queues the key that shows the previous page again.
void SatelliteView(Zorp& z);
// One line from the GPS while the page is on screen.
void SatelliteLine(Zorp& z, std::string_view line);

}  // namespace zorp
