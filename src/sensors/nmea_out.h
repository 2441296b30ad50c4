// NMEA output of station positions to a GPS or chart plotter on the device port, and waypoints.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// The two upper-case hexadecimal digits of the exclusive-or of body's characters.
std::string NmeaChecksum(std::string_view body);
// Writes "$" + body + "*" + checksum + CR LF to the device port.
void WriteNmeaSentence(Zorp& z, std::string_view body);
// Writes the GGA (with the fixed GSA and GSV a plotter needs to accept it) and, when the line carries
// course and speed, the VTG of one station row. Does nothing unless OutGgaDevice is set.
void SendOwnNmea(Zorp& z, int row);
// GPS-Waypoints: every station that is not a killed object as a "$GPWPL" waypoint, then the notice.
void SendWaypoints(Zorp& z);

}  // namespace zorp
