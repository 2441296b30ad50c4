// The weather alarm over other stations' reports, and its thresholds (WX-Alarms).
#include "sensors/weather_alarm.h"

#include <cmath>
#include <string>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "maps/plot.h"

namespace zorp {

namespace {

// The first occurrence of a letter in either case at or after column from.
int FindEither(std::string_view line, int from, char upper) {
  const int a = Instr(from, line, std::string(1, upper));
  const int b = Instr(from, line, std::string(1, static_cast<char>(upper - 'A' + 'a')));
  // Column 0 stands for "not found", so it must be ruled out before the smaller of the two columns
  // is taken.
  if (a == 0) return b;
  if (b == 0) return a;
  return std::min(a, b);
}

// Numbers printed in 14-column print zones, as the classic comma-separated PRINT does.
void Zone(std::string& s, double v) {
  s += NumText(v) + " ";
  // The outer remainder keeps text that already ends on a zone boundary from gaining a whole empty
  // zone: length 21 gets 7 blanks, length 28 none.
  s += Spaces((14 - static_cast<int>(s.size()) % 14) % 14);
}

}  // namespace

void WeatherAlarmCheck(Zorp& z, std::string_view line, int& result) {
  if (line.size() < 36) return;
  double lat = 0, lon = 0;
  StationPosition(line, lat, lon);
  // Sixty miles count as one degree, so a range of 120 accepts stations less than 2 degrees away
  // in both latitude and longitude; a range of 0 accepts none.
  const double reach = z.set.AlarmRange / 60;
  if (!(std::abs(lat - z.set.ViewLat) < reach && std::abs(lon - z.set.ViewLon) < reach)) return;

  // In "_270/010g015t072r012" starting at column 37, the t falls on 49 and the r on 53.
  const int t = FindEither(line, 46, 'T');
  if (t >= 46 && t <= 52) {
    const double temperature = Val(Mid(line, t + 1, 3));
    if (temperature >= z.set.HighTempAlarm || temperature < z.set.LowTempAlarm) result = 12;
  }
  // Rounding comes before the zero test, so a threshold that rounds to 0 also switches the wind
  // test off.
  const double windAlarm = RoundEven(z.set.WindAlarm);
  if (At(line, 41) == '/' && windAlarm != 0 && Val(Mid(line, 42, 3)) >= windAlarm) result = 12;
  const int r = FindEither(line, 49, 'R');
  // Two of the three digits are read, turning hundredths into tenths: r012 compares as 1.
  if (r >= 50 && r <= 61 && Val(Mid(line, r + 1, 2)) >= z.set.RainAlarm) result = 12;
}

std::string WeatherAlarmsText(const Zorp& z) {
  std::string s = " WEATHER ALARMS: ";
  const Settings& c = z.set;
  for (double v : {c.HighTempAlarm, c.LowTempAlarm, c.RainAlarm, c.WindAlarm, c.AlarmRange}) Zone(s, v);
  return PadTo(s, 80);
}

void WeatherAlarms(Zorp& z) {
  ShowNoticeLine(z, WeatherAlarmsText(z));
  std::string key;
  AskKey(z, key, "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn");
  std::string answer;
  Settings& c = z.set;
  auto ask = [&](double& value, std::string_view prompt) {
    // Editing a copy keeps the old threshold when the answer is empty.
    double v = value;
    AskLine(z, answer, v, prompt);
    if (!answer.empty()) value = v;
  };
  if (key == "H") ask(c.HighTempAlarm, "High TEMP limit");
  else if (key == "L") ask(c.LowTempAlarm, "Low TEMP limit");
  else if (key == "R") ask(c.RainAlarm, "Rain limit in TENTHS");
  else if (key == "W") ask(c.WindAlarm, "Wind alarm threshold");
  else if (key == "A") ask(c.AlarmRange, "Range in miles");
  else if (key == "Z") z.wx.RainIndex10 = RainRingsUnset;
  else if (!key.empty()) {
    // The row is checked because -1 means no station is in alarm.
    const int row = z.loop.AlarmStn;
    if (row >= 0 && row <= z.stn.StnCount) SetMid(z.stn.Line(row), 10, " ");
    z.loop.AlarmStn = -1;
  }
  ShowNoticeLine(z, WeatherAlarmsText(z));
}

}  // namespace zorp
