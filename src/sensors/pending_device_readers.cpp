// Placeholder until the weather-station and direction-finder readers land: nothing is read.
#include "sensors/device_port.h"

namespace zorp {
void ReadWxDevice(Zorp&) {}
void ReadDfDevice(Zorp&) {}
}  // namespace zorp
