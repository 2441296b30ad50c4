// The device on the second port: a GPS, a weather station or a direction finder. This module owns the
// lines of the buffer base/device_buffer fills; the device modules take their records from it.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// Takes the next complete line (CR or LF ended, the ends dropped) out of the device buffer into line.
// False when no complete line waits.
bool TakeDeviceLine(Zorp& z, std::string& line);
// Reads the sensor report of the configured device (WxDevice or DfDevice) from the device buffer and
// port, stores it into row 0 and refreshes the row-0 display.
void ReadSensorReport(Zorp& z);

// The device readers ReadSensorReport hands to; the weather-station and direction-finding modules
// implement them.
void ReadWxDevice(Zorp& z);
void ReadDfDevice(Zorp& z);

}  // namespace zorp
