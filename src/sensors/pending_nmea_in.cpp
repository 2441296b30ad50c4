// Placeholder until NMEA input lands.
#include "sensors/nmea_in.h"

namespace zorp {
void GpsFixCycle(Zorp&) {}
}  // namespace zorp
