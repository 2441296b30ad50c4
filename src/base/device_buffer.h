// The device on the second port (a GPS, a weather station or a direction finder): its bytes read into
// GpsState::DeviceBuffer. Here, below every folder, because the error trap's diagnostic screen keeps
// the port read while it waits; the device modules take their records from the buffer
// (sensors/device_port).
#pragma once

namespace zorp {

struct Zorp;

// Moves everything waiting on the device port into GpsState::DeviceBuffer (the oldest characters give
// way when a device talks without line ends).
void FillDeviceBuffer(Zorp& z);

}  // namespace zorp
