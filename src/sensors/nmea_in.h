// Own GPS on the device port: the fix cycle driven by the main loop.
#pragma once

#include "base/due_time.h"

namespace zorp {

struct Zorp;

// Reads what waits on the device port and parses the sentences into the own row (or feeds the
// satellite page when it is on screen); starts a new fix cycle ("Getting NMEA fix... ") when no good
// fix has come for the refresh period. It never waits: reception goes on meanwhile.
void GpsFixCycle(Zorp& z);
// When the next fix cycle starts: the refresh period after the last one began and after the last good
// fix (or the shared port's return to the TNC).
DueTime FixCycleDue(const Zorp& z);
// Closes the NMEA log (channel 4) and clears NmeaLogOn; a backup save and a replay need the channel.
void CloseNmeaLog(Zorp& z);
// GPS MODES-NMEAlog: opens a new NMEA log "logs\NMEA" + local HHMM + "." + local day (replacing an
// old one of that name) when it is closed, closes it when it is open.
void ToggleNmeaLog(Zorp& z);

}  // namespace zorp
