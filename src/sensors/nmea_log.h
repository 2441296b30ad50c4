// The NMEA log: every sentence that made a fix, with the call of its station.
#pragma once

#include <string_view>

#include "sensors/nmea_in.h"  // ToggleNmeaLog, CloseNmeaLog

namespace zorp {

struct Zorp;

// Appends the 9-character call followed by the sentence text (its line end dropped) to the log.
void WriteNmeaLog(Zorp& z, std::string_view call9, std::string_view sentence);

}  // namespace zorp
