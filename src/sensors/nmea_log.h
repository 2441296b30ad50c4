// The NMEA log: every sentence that made a fix, with the call of its station.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// GPS MODES-NMEAlog: opens a new log "logs\NMEA" + local HHMM + "." + local day (replacing an old one
// of that name), or closes the open one.
void ToggleNmeaLog(Zorp& z);
// Closes the log when it is on (quit).
void CloseNmeaLog(Zorp& z);
// Appends the 9-character call followed by the sentence text (its line end dropped) to the log.
void WriteNmeaLog(Zorp& z, std::string_view call9, std::string_view sentence);

}  // namespace zorp
