// Placeholder until NMEA input lands: the hand-off does nothing observable.
#include "sensors/nmea_in.h"

namespace zorp {
void ParseNmeaSentence(Zorp&, std::string&, int&, std::string_view, std::string&) {}
}  // namespace zorp
