// Placeholder until the satellite view lands.
#include "sensors/satellite_view.h"

namespace zorp {
void SatelliteLine(Zorp&, std::string_view) {}
void SatelliteView(Zorp&) {}
}  // namespace zorp
