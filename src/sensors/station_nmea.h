// NMEA output of one station row to the GPS on the device port.
#pragma once

namespace zorp {

struct Zorp;

// Writes the row's position as NMEA sentences when NMEA output is on.
void SendOwnNmea(Zorp& z, int row);

}  // namespace zorp
