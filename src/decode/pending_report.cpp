// Placeholder until report decoding lands: the hand-offs do nothing observable.
#include "decode/objects.h"
#include "decode/report.h"

namespace zorp {
void DecodeReport(Zorp&, std::string&, int, std::string&) {}
void StorePosition(Zorp&) {}
bool ReadPosition(std::string_view, double& latitude, double& longitude) {
  // Both outputs are zeroed before the false return, so the caller's variables hold defined values
  // although no position was read.
  latitude = longitude = 0;
  return false;
}
void DecodeObject(Zorp&, std::string&, int, int, std::string&, bool) {}
// False makes DecodePosition set PositionReady even when the latitude text is "0000.00".
bool PlaceInVicinity(Zorp&, std::string&, int, int) { return false; }
void StoreBeacon(Zorp&, std::string_view, std::string_view) {}
void DecodeRawWeather(Zorp&, std::string&, int) {}
void ApplyNetMinimize(Zorp&, std::string_view, int) {}
}  // namespace zorp
