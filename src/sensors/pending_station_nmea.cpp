// Placeholder until NMEA output lands.
#include "sensors/station_nmea.h"

namespace zorp {
void SendOwnNmea(Zorp&, int) {}
}  // namespace zorp
