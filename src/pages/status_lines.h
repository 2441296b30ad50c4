// The two status lines: the devices and settings in force, and the operating modes.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// The housekeeping pass's refresh of the sensor status: the device status line under the map is
// brought up to date while it is on screen.
void SensorStatusRefresh(Zorp& z);
// The device status line and the mode status line.
void StatusLines(Zorp& z);
// The mode status line alone.
void ModeLine(Zorp& z);

// The texts of the two lines (80 characters each). Building the mode line switches transmitting off
// when there is no TNC port, as the line must never claim a transmitter that cannot send.
std::string DeviceStatusText(const Zorp& z);
std::string ModeStatusText(Zorp& z);
// The mode status line's last field (28 columns): "ON RIVOZI" in that mode, then the TNC port's
// mark ("NO TNC" while it does not work, the pseudo-terminal it is on).
std::string ModeStatusFree(const Zorp& z);

}  // namespace zorp
