// NMEA output of station positions to a GPS or chart plotter on the device port.
#pragma once

namespace zorp {

struct Zorp;

// Writes the GGA (and VTG) sentences of one station row.
void SendOwnNmea(Zorp& z, int row);

}  // namespace zorp
