// The weather alarm that watches other stations' weather reports.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// line has the station-line layout; sets result to 12 when an alarm condition holds and leaves it
// unchanged otherwise.
void WeatherAlarmCheck(Zorp& z, std::string_view line, int& result);
// WX-Alarms: shows the thresholds, changes one, restarts the rain totals or clears the alarm.
void WeatherAlarms(Zorp& z);
// The notice-line text of the alarm thresholds.
std::string WeatherAlarmsText(const Zorp& z);

}  // namespace zorp
