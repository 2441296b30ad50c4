// The weather station or direction finder on the device port.
#pragma once

namespace zorp {

struct Zorp;

// Moves everything waiting on the device port into the device buffer.
void FillDeviceBuffer(Zorp& z);
// Reads the sensor report from the device buffer and port, stores it into row 0 and refreshes the
// row-0 display.
void ReadSensorReport(Zorp& z);

}  // namespace zorp
