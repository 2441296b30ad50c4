// Airport weather observations (METAR, SPECI) and forecasts (TAF) read from a text file into the
// weather reporting points of the station table.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// WX-GetMETAR: asks for the file name (default "METAR.TXT"), updates the matched rows and shows the
// counts on the message line.
void GetMetar(Zorp& z);

// The counts of one import.
struct MetarCounts {
  int metars = 0, tafs = 0;
};
// Imports every report of text (the file's lines, CR LF or LF separated); rows are matched from
// the first "W" row on.
MetarCounts ImportMetar(Zorp& z, std::string_view text);

// The weather text that a report line gives from column 38 of its row: wind, temperature and dew
// point, pressure, "/" and the report's first 5 characters. kt receives the position of the first "KT"
// from position 25 on (0 when there is none), also when it lies too far on to be the wind group.
std::string MetarWeather(std::string_view line, int& kt);

}  // namespace zorp
