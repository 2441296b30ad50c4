// Placeholder until NMEA input lands.
#include "sensors/nmea_in.h"

#include "core/zorp.h"

namespace zorp {
void GpsFixCycle(Zorp&) {}
// No log is opened before NMEA input lands; only the flag needs clearing.
void CloseNmeaLog(Zorp& z) { z.gps.NmeaLogOn = false; }
void ToggleNmeaLog(Zorp&) {}
}  // namespace zorp
