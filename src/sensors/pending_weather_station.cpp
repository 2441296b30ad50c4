// Placeholder until the weather-station parser lands: no weather text, no station line.
#include "sensors/weather_station.h"

namespace zorp {
void ParseWeather(Zorp&, std::string_view, bool, int, std::string&) {}
void DecodePositionlessWeather(Zorp&, std::string_view, int) {}
WeatherTexts WeatherSummary(const Zorp&, std::string_view) { return {}; }
}  // namespace zorp
