// Own GPS on the device port: the fix cycle driven by the main loop.
#pragma once

namespace zorp {

struct Zorp;

// Reads what waits on the device port and parses the sentences into the own row; starts a new fix
// cycle ("Getting NMEA fix... ", which runs Housekeeping while it waits) when the refresh period
// has passed, or feeds the satellite page when it is on screen.
void GpsFixCycle(Zorp& z);
// Closes the NMEA log (channel 4) and clears NmeaLogOn; a backup save and a replay need the channel.
void CloseNmeaLog(Zorp& z);
// GPS MODES-NMEAlog: opens the NMEA log when it is closed, closes it when it is open.
void ToggleNmeaLog(Zorp& z);

}  // namespace zorp
