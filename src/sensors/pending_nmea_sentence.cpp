// Placeholder until the NMEA sentence parser lands: the hand-off does nothing observable.
#include "sensors/nmea_sentence.h"

namespace zorp {
void ParseNmeaSentence(Zorp&, std::string_view, int&, std::string_view, std::string&) {}
}  // namespace zorp
