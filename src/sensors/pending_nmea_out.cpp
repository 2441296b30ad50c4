// Placeholder until NMEA output lands: nothing is written.
#include "sensors/nmea_out.h"

namespace zorp {
void SendOwnNmea(Zorp&, int) {}
void SendWaypoints(Zorp&) {}
}  // namespace zorp
