// The weather alarm and its thresholds.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "sensors/weather_alarm.h"
#include "test_rig.h"

namespace zorp {
namespace {

using test::Rig;

// The fixed position, 42.5 north and 71.5 west, is what the range cases measure from.
std::string WxLine(const std::string& weather) {
  return test::StationLine("W1AW", '@', "4230.00N/07130.00W", '_', weather);
}

TEST(WeatherAlarmCheck, Thresholds) {
  struct Case {
    const char* name;
    double high, low, rain, wind, range;
    std::string weather;
    bool alarm;
  };
  // Limits count as reached when equal: 100 alarms at 100 but not at 101. Rain is cut to whole
  // tenths, so 123 hundredths meet a limit of 12 but not 13. A wind limit of 0 turns that alarm
  // off. The last row would trip the other limits, so only distance can keep it quiet.
  const Case cases[] = {
      {"defaults", 999, -99, 99, 99, 1024, "270/020g030t075r010p020", false},
      {"high temp at limit", 100, -99, 99, 99, 1024, "270/005g010t100r000p000", true},
      {"high temp below limit", 101, -99, 99, 99, 1024, "270/005g010t100r000p000", false},
      {"low temp", 999, 10, 99, 99, 1024, "270/005g010t005r000p000", true},
      {"wind", 999, -99, 99, 30, 1024, "270/030g040t050r000p000", true},
      {"wind off", 999, -99, 99, 0, 1024, "270/999g999t050r000p000", false},
      {"rain 123 is 12 tenths", 999, -99, 12, 99, 1024, "270/005g010t050r123p000", true},
      {"rain below", 999, -99, 13, 99, 1024, "270/005g010t050r123p000", false},
      {"out of range", 0, 999, 0, 1, 30, "270/999g999t100r999p999", false},
  };
  for (const Case& c : cases) {
    Rig r;
    // 40.0 puts the view 2.5 degrees of latitude from the station, about 150 nautical miles and
    // far beyond the range of 30.
    r.z.set.ViewLat = c.name == std::string("out of range") ? 40.0 : 42.4;
    r.z.set.ViewLon = 71.6;
    r.z.set.HighTempAlarm = c.high;
    r.z.set.LowTempAlarm = c.low;
    r.z.set.RainAlarm = c.rain;
    r.z.set.WindAlarm = c.wind;
    r.z.set.AlarmRange = c.range;
    int result = 0;
    WeatherAlarmCheck(r.z, WxLine(c.weather), result);
    EXPECT_EQ(result == 12, c.alarm) << c.name;
  }
}

TEST(WeatherAlarmCheck, ShortLineIsIgnored) {
  Rig r;
  // Starts at a value that is neither 0 nor the alarm's 12, so any write to it would show.
  int result = 3;
  WeatherAlarmCheck(r.z, "W1AW", result);
  EXPECT_EQ(result, 3);
}

TEST(WeatherAlarms, ChangeClearAndZeroRain) {
  Rig r;
  r.Keys("H105\r");
  WeatherAlarms(r.z);
  EXPECT_EQ(r.z.set.HighTempAlarm, 105);
  EXPECT_EQ(WeatherAlarmsText(r.z).substr(0, 33), " WEATHER ALARMS:  105       -99  ");

  // Makes the rain rings look in use, so the reset by Z can be seen.
  r.z.wx.RainIndex10 = 2;
  r.Keys("Z");
  WeatherAlarms(r.z);
  EXPECT_EQ(r.z.wx.RainIndex10, RainRingsUnset);

  r.z.stn.StnCount = 1;
  // The A in column 10 is the station's alarm mark; C must blank it and also set AlarmStn to -1.
  r.z.stn.Line(1) = PadTo("W1AW     A@221430z", 80);
  r.z.loop.AlarmStn = 1;
  r.z.loop.AlarmStn = 1;
  r.Keys("C");
  WeatherAlarms(r.z);
  EXPECT_EQ(At(r.z.stn.Line(1), 10), ' ');
  EXPECT_EQ(r.z.loop.AlarmStn, -1);
  EXPECT_EQ(r.z.loop.AlarmStn, -1);
}

}  // namespace
}  // namespace zorp
