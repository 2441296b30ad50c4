// The satellite page.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// A line from the time-shared TNC port while the satellite page is on screen.
void SatelliteLine(Zorp& z, std::string_view line);
// SETUP-GPS-Plot: sets up and shows the satellite page.
void SatelliteView(Zorp& z);

}  // namespace zorp
