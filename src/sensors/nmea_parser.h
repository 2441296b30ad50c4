// The NMEA sentence parser, as the report decoder uses it for sentences other stations transmit.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Parses the sentence of line that starts after offset s (s may be moved) for the station call9
// (CurStn set by the caller); stationLine receives the new station line when a fix is produced.
void ParseNmeaSentence(Zorp& z, std::string_view line, int& s, std::string_view call9,
                       std::string& stationLine);

}  // namespace zorp
