// Placeholder until the device-port sensors land.
#include "sensors/device_port.h"

namespace zorp {
void FillDeviceBuffer(Zorp&) {}
void ReadSensorReport(Zorp&) {}
}  // namespace zorp
