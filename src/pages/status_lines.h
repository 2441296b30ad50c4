// The two status lines.
#pragma once

namespace zorp {

struct Zorp;

// The housekeeping pass's refresh of the sensor status (device status line and its slots).
void SensorStatusRefresh(Zorp& z);

}  // namespace zorp
