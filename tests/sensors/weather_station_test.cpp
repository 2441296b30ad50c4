// Weather-station records, the weather text and its display forms.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "sensors/weather_station.h"
#include "test_rig.h"

namespace zorp {
namespace {

using test::Rig;

// An Ultimeter 2000 logger record: wind 0x00A0 (16 km/h), direction 0xC0 (270), temperature 0xFFCE
// (-5.0 F read unsigned), rain 18, pressure 10129, humidity 50.0 %.
std::string U2kRecord(char first, const std::string& rain = "0012") {
  // The fields are groups of four hex digits without separators, so each is known by its place:
  // 0x0012 is the rain 18 and 0x2791 the pressure 10129. A rain argument must have four digits
  // too, or everything after it shifts.
  return std::string(1, first) + "!!00A000C0FFCE" + rain + "2791000001F4" + std::string(12, '0');
}

// Packs a 15-byte binary record, low byte first, so 750 becomes EE 02 and -50 becomes CE FF. The
// order and widths must stay as they are, since nothing separates the fields.
std::string Davis(int tenthsF, int speed, int dir, int baro, int hum, int rain) {
  // The brace list makes a string of exactly two characters, so zero bytes stay in. A direction of
  // 90 is 5A 00, which a C string would cut after the first byte.
  auto w = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  return w(700) + w(tenthsF) + std::string(1, static_cast<char>(speed)) + w(dir) + w(baro) + std::string(1, '\x28') +
         std::string(1, static_cast<char>(hum)) + w(rain) + w(0);
}

TEST(ParseWeather, ReceivedRecordsOfEveryKind) {
  struct Case {
    const char* name;
    std::string record;
    int kind;
    std::string expected;
  };
  // The last two groups are what the 47-character case cuts off: 0005 gives P005, and 0050 is 80,
  // or 8.0 km/h, giving the wind 005. Without them both fields show dots.
  const std::string pkm = "LTW00A000C002EE00122791" + std::string(12, '0') + "01F400000000" + "0005" + "0050";
  const Case cases[] = {
      // The logger record carries only the peak wind; the negative temperature wraps; rain is the counter.
      {"U2k !!", U2kRecord(':'), 42, "_270/...g010t-04#0018p......h50b10129dU2kr"},
      {"UII #", ":#C108300000012", 14, "_270/010g...t075#0018p......dUIIr"},
      {"UII no rain", ":#0108300000000", 14, "_360/010g...t075r...p.......dUIIr"},
      {"packet mode 55", pkm, 49, "_270/005g010t075#0018P005....h50b10129dUpkm"},
      {"packet mode 47", pkm.substr(0, 47), 49, "_270/...g010t075#0018p......h50b10129dUpkm"},
  };
  for (const Case& c : cases) {
    // A new rig for each record keeps averages and rain counts from carrying over to the next
    // kind.
    Rig r;
    std::string result;
    ParseWeather(r.z, c.record, false, c.kind, result);
    EXPECT_EQ(result, c.expected) << c.name;
  }
}

// All readings go through one rig because each check rests on the state left by the reading
// before. The first counter, 18, only starts the rain rings, hence r000p000.
TEST(ParseWeather, OwnUltimeterIsSmoothedAndKeepsRainTotals) {
  Rig r;
  r.z.set.WxDevice = -1;
  r.z.set.RainUnits = 100;
  std::string result;
  ParseWeather(r.z, U2kRecord('\n'), true, 0, result);
  EXPECT_EQ(result, "_270/004g001t-04r000p000....h50b10129dU2k");
  EXPECT_EQ(r.z.wx.LastWxText, result);

  // A counter 21 counts up since the last reading is a faulty gauge.
  ParseWeather(r.z, U2kRecord('\n', "0027"), true, 0, result);
  // 0x27 is 39, a step of 21 from 18. The refusal replaces the whole weather text, not just its
  // rain fields.
  EXPECT_EQ(result, "/Bad rain reading. WX ignored");
  // The next reading rises normally again and counts against the rings' start.
  ParseWeather(r.z, U2kRecord('\n', "0028"), true, 0, result);
  // 0x28 is 40: 22 above the start at 18, but only 1 above the refused 39. So a refused reading
  // still becomes the base for the next step, while the rings keep their start. Rain begins at
  // column 17, after 16 columns of wind and temperature.
  EXPECT_EQ(Mid(result, 17, 8), "r022p022");
  // Running backwards is refused too.
  ParseWeather(r.z, U2kRecord('\n', "0010"), true, 0, result);
  EXPECT_EQ(result, "/Bad rain reading. WX ignored");
}

TEST(ParseWeather, RainUnitsConvertTheCounter) {
  Rig r;
  r.z.set.WxDevice = -5;
  r.z.set.RainUnits = 127;
  std::string result;
  // Start the rings with a zero counter, then 127 counts of 0.2 mm are one inch.
  ParseWeather(r.z, Davis(750, 0, 90, 0, 50, 0), true, 0, result);
  // Sets the last count to the converted value of the coming reading, 127 * 100 / 127 = 100, so
  // that it is not judged a faulty jump.
  r.z.wx.LastRainCount = 100;
  ParseWeather(r.z, Davis(750, 0, 90, 0, 50, 127), true, 0, result);
  EXPECT_EQ(Mid(result, 17, 8), "r100p100");
}

TEST(ParseWeather, DavisFields) {
  Rig r;
  r.z.set.WxDevice = -4;
  std::string result;
  ParseWeather(r.z, Davis(750, 10, 0, 29920, 100, 0), true, 0, result);
  // Direction 0 is written as 360, and humidity 100 as h00 because the field has two digits. Rain
  // shows dots as this test sets no RainUnits.
  EXPECT_EQ(result, "_360/004g001t075r...p.......h00b10129dDvs");

  // A second rig, since the first one's wind averages would mix into this calm reading. The packed
  // -50 must come back signed, as t-05.
  Rig n;
  n.z.set.WxDevice = -5;
  ParseWeather(n.z, Davis(-50, 0, 180, 29920, 200, 0), true, 0, result);
  EXPECT_EQ(result, "_180/000g000t-05r...p.......b   00dDvs");
}

TEST(ParseWeather, ChangedOwnWeatherIsSentNow) {
  Rig r;
  r.z.set.WxDevice = -1;
  // With the next report 3000 seconds away, a due time equal to the clock can only come from the
  // changed weather.
  r.z.sched.PosDue = r.z.io.clock().Timer() + 3000;
  std::string result;
  ParseWeather(r.z, U2kRecord('\n'), true, 0, result);
  EXPECT_NEAR(r.z.sched.PosDue, r.z.io.clock().Timer(), 0.01);
  // The same weather again leaves the schedule alone.
  r.z.sched.PosDue = r.z.io.clock().Timer() + 3000;
  // Smoothing starts from zero again, so the same record gives the same text. Averages left from
  // the first pass would move the wind on from 004 and count as a change.
  r.z.wx.WindAverage = 0;
  r.z.wx.GustAverage = 0;
  ParseWeather(r.z, U2kRecord('\n'), true, 0, result);
  EXPECT_GT(r.z.sched.PosDue, r.z.io.clock().Timer() + 2000);
}

TEST(ReadWeatherStation, TextStationKeepsTheNewestLine) {
  Rig r;
  r.z.set.WxDevice = -1;
  // Whatever port name is opened leads to scripted channel 2, where the test places the station's
  // output.
  r.platform.channelOf = [](std::string_view) { return 2; };
  r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 2400);
  r.z.stn.ZuluStamp = "221930z";
  r.platform.channel(2).input = U2kRecord('\n', "0001") + "\r" + U2kRecord('\n') + "\r";
  std::string line = PadTo("N0CALL    @000000z4230.00N/07130.00W_No WX data", 80);
  ReadWeatherStation(r.z, line);
  EXPECT_EQ(Mid(line, 12, 7), "221930z");
  // 004 is the smoothed wind after a single record, so the older line was skipped and not averaged
  // in.
  EXPECT_EQ(RTrim(Mid(line, 37)), "_270/004g001t-04r...p.......h50b10129dU2k");

  // A record of a wrong length changes nothing.
  const std::string before = line;
  r.platform.channel(2).input = "\ngarbage\r";
  ReadWeatherStation(r.z, line);
  EXPECT_EQ(line, before);
}

TEST(ReadWeatherStation, DavisIsPolled) {
  Rig r;
  r.z.set.WxDevice = -4;
  r.platform.channelOf = [](std::string_view) { return 2; };
  r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 2400);
  ScriptedChannel& ch = r.platform.channel(2);
  // Must be discarded before the poll, or these characters would stand in front of the reply and
  // shift its fields.
  ch.input = "stale";
  bool answered = false;
  // Plays the station while the reader waits: it answers once, after a command has been written,
  // with two lead bytes and the record. The flag stays set, so the later poll meets silence.
  r.platform.onIdle = [&] {
    if (!answered && !ch.written.empty()) {
      ch.input += std::string("\x06\x01") + Davis(750, 10, 90, 29920, 50, 0);
      answered = true;
    }
  };
  std::string line = PadTo("N0CALL    @000000z4230.00N/07130.00W_", 80);
  ReadWeatherStation(r.z, line);
  ASSERT_FALSE(ch.written.empty());
  EXPECT_EQ(ch.written[0].second, std::string("LOOP\xFF\xFF\r"));
  EXPECT_EQ(RTrim(Mid(line, 37)), "_090/004g001t075r...p.......h50b10129dDvs");

  // A silent station gives no record.
  const std::string before = line;
  ReadWeatherStation(r.z, line);
  EXPECT_EQ(line, before);
}

TEST(DecodePositionlessWeather, BuildsTheWeatherLine) {
  Rig r;
  r.z.stn.StnCount = 1;
  r.z.stn.CurStn = 1;
  // The report has no position of its own, so the decoder needs this known station's line to take
  // one from.
  r.z.stn.Line(1) = PadTo("W1AW      @010000z4140.00N/07240.00W-old comment", 80);
  const std::string info = "W1AW>ZORP:_12221430c220s004g005t077r000p000P000h50b09900wRSW";
  DecodePositionlessWeather(r.z, info, Instr(info, "_"));
  ASSERT_TRUE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.rx.UpdateLabel, "WX:");
  // From 12221430 the month is dropped and the rest becomes 221430z; c220s004 becomes _220/004.
  // The symbol changes from - to _ and the old comment goes.
  EXPECT_EQ(RTrim(r.z.rx.NewLine), "W1AW     %@221430z4140.00N/07240.00W_220/004g005t077r000p000P000h50b09900wRSW");

  // A truncated report is dropped.
  Rig t;
  t.z.stn.StnCount = 1;
  t.z.stn.CurStn = 1;
  DecodePositionlessWeather(t.z, "W1AW>ZORP:_1222", 11);
  EXPECT_FALSE(t.z.rx.PositionReady);
}

TEST(WeatherSummary, TextsInBothUnits) {
  Rig r;
  const std::string text = "_270/010g015t075r001P002....h50b10132dU2k";
  WeatherTexts w = WeatherSummary(r.z, text);
  EXPECT_EQ(w.wind, "270:010g015mph ");
  // The literal is split because F is a hex digit and would otherwise be read as part of the \xF8
  // escape; the C below needs the same.
  EXPECT_EQ(w.temperature,
            "075\xF8"
            "F ");
  EXPECT_EQ(w.other, "R00.01\"");
  EXPECT_EQ(w.pressure, "1013.2");
  r.z.set.UseKm = -1;
  w = WeatherSummary(r.z, text);
  EXPECT_EQ(w.wind, "270:016g015kph ");
  EXPECT_EQ(w.temperature,
            "24\xF8"
            "C  ");
}

TEST(WeatherSummary, RainAndPressureForms) {
  Rig r;
  struct Case {
    std::string text, other, pressure;
  };
  // Rain since r000 is passed over for P012, while r000p000 still shows the zero p. A three-digit
  // b013 means 1013.0, and four digits closed by h, 9995, mean 999.5.
  const Case cases[] = {
      {"_090/005g010t050r000P012....b013/", "P00.12\"", "1013.0"},
      {"_090/005g010t050#0018p......h50b9995hdU2kr", "#00.18\"", " 999.5"},
      {"_090/005g010t050r000p000....dUII", "p00.00\"", ""},
  };
  for (const Case& c : cases) {
    const WeatherTexts w = WeatherSummary(r.z, c.text);
    EXPECT_EQ(w.other, c.other) << c.text;
    EXPECT_EQ(w.pressure, c.pressure) << c.text;
  }
  EXPECT_EQ(WeatherSummary(r.z, "/No WX data").wind, "");
}

TEST(EnterWeather, ManualReportGoesOutAtOnce) {
  Rig r;
  r.z.stn.Line(0) = PadTo("N0CALL    @000000z4230.00N/07130.00W-Test", 80);
  r.z.stn.ZuluStamp = "221930z";
  r.z.set.UseKm = -1;
  // direction, speed 16 km/h, gust 32 km/h, 20 C, dew point 10 C, 2 inches of snow, 10132, remark.
  r.Keys("270\r16\r32\r20\r10\r2S\r10132\rFoggy\r");
  EnterWeather(r.z);
  const std::string& own = r.z.stn.Line(0);
  EXPECT_EQ(Mid(own, 11, 8), "@221930z");
  EXPECT_EQ(At(own, 27), 'M');
  // The metric answers are stored in the report's own units: 16 and 32 km/h become 010 and 020
  // mph, 20 and 10 C become 068 and 050 F. The S after the 2 selects the snow field, s002.
  EXPECT_EQ(RTrim(Mid(own, 37)), "_270/010g020t068d050s002b10132/dos Manual");
  EXPECT_EQ(RTrim(Mid(r.z.stn.BeaconList[0], 11 + 7)), ">221930zFOGGY");  // as the prompt gives it
  EXPECT_EQ(r.z.sched.PosPeriod, 15);
  EXPECT_NEAR(r.z.sched.PosDue, r.z.io.clock().Timer(), 0.01);
}

}  // namespace
}  // namespace zorp
