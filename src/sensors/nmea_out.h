// NMEA output of station positions to a GPS or chart plotter on the device port.
#pragma once

namespace zorp {

struct Zorp;

// Writes the GGA (and VTG) sentences of one station row.
void SendOwnNmea(Zorp& z, int row);
// SETUP-GPS-Waypoints: sends the stations as "$GPWPL" waypoints.
void SendWaypoints(Zorp& z);

}  // namespace zorp
