// Placeholder until the weather alarm lands: no condition ever holds.
#include "sensors/weather_alarm.h"

namespace zorp {
void WeatherAlarmCheck(Zorp&, std::string_view, int&) {}
}  // namespace zorp
