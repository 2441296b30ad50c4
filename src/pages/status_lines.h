// The two status lines.
#pragma once

namespace zorp {

struct Zorp;

// The housekeeping pass's refresh of the sensor status (device status line and its slots).
void SensorStatusRefresh(Zorp& z);
// The device status line and the mode status line.
void StatusLines(Zorp& z);

}  // namespace zorp
