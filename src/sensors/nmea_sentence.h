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

// The field readers the parser walks a sentence with (1-based positions). fieldError is only ever set.
// Moves pos past the next comma at or after it; a missing comma or an empty field is an error, and a
// cursor outside the 139-character sentence (or a longer sentence) sets UpdateLabel "NoComma?".
void NextField(Zorp& z, std::string_view line, int& pos, bool& fieldError);
// The 18-character position text (latitude DDMM.hh, N/S, "/", longitude DDDMM.hh, E/W) of the four
// fields after pos.
void ReadNmeaPosition(Zorp& z, std::string_view line, int& pos, std::string& position, bool& fieldError);
// The time mark "@" + day + HHMM + "z" of the time field after pos ("*******/" when it is missing);
// also takes the clock's minutes and seconds from it when a time lock was asked for.
void ReadNmeaTime(Zorp& z, std::string_view line, int& pos, std::string& timeMark);
// The two-character symbol (table, code) of a station whose line comes from NMEA: from the SSID of
// call9, or the GPS/SYM/SPC destination of the packet (DestCall); the own symbol for row 0.
std::string GpsSymbol(Zorp& z, std::string_view call9);

}  // namespace zorp
