// Placeholder until the NMEA parser lands: no sentence produces a fix.
#include "sensors/nmea_parser.h"

namespace zorp {
void ParseNmeaSentence(Zorp&, std::string_view, int&, std::string_view, std::string&) {}
}  // namespace zorp
