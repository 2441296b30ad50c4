// The NMEA sentence parser: the own GPS, and sentences other stations relay.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// line holds the sentence with its "$" at position s + 1 (s may be changed); call9 is the station that
// sent it; stationLine receives the new 80-character station line when a fix is produced and is left
// unchanged otherwise. CurStn is set by the caller (0 for the own GPS).
void ParseNmeaSentence(Zorp& z, std::string_view line, int& s, std::string_view call9, std::string& stationLine);

}  // namespace zorp
