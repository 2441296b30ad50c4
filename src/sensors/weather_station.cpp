// Weather-station records (the own station's and the raw records other stations transmit), the
// positionless weather report, the weather text's display forms and the hand-entered weather.
#include "sensors/weather_station.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/report.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr char DegreeSign = '\xF8';
constexpr const char* BadRainText = "/Bad rain reading. WX ignored";

// Unsigned value of n hexadecimal digits at column k; anything but 0-9 and A-F counts as 0.
double Hex(std::string_view r, int k, int n) {
  double v = 0;
  for (int i = 0; i < n; ++i) {
    const char c = At(r, k + i);
    int d = 0;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    v = v * 16 + d;
  }
  return v;
}

int Byte(std::string_view r, int k) { return static_cast<unsigned char>(At(r, k)); }

// Signed 16-bit little-endian number made of the bytes at k and k + 1.
double Word(std::string_view r, int k) {
  const int v = Byte(r, k) + 256 * Byte(r, k + 1);
  return v >= 32768 ? v - 65536 : v;
}

// "b" + the last 5 characters of four blanks, "0" and the pressure's digits.
std::string PressureField(double pressure) { return "b" + Right("    0" + NumTrim(RoundEven(pressure)), 5); }

std::string HumidityField(double humidity) { return "h" + Right(Fmt0(humidity, 3), 2); }

// The fields of one record before the common part.
struct WxFields {
  double direction = 0, speed = 0, temperature = 0, rain = 0;
  bool speedKnown = true;
  std::string gust = "g...", rainField = "r...", dayField = "p...", humidity, barometer, tag;
};

void DavisFields(Zorp& z, std::string_view r, WxFields& f) {
  f.tag = "dDvs";
  f.temperature = RoundEven(Word(r, 3) / 10);
  f.speed = Byte(r, 5);
  f.direction = Word(r, 6);
  double pressure = 0;
  if (z.set.WxDevice == -4) pressure = RoundEven(Word(r, 8) / 2.954);
  f.barometer = PressureField(pressure * (z.set.GroundLevel * 4.017E-05 + 1));
  const int humidity = Byte(r, 11);
  if (humidity < 101) f.humidity = HumidityField(humidity);
  f.rain = Word(r, 12);
  if (z.set.RainUnits != 0) f.rain = std::floor(100 / z.set.RainUnits * f.rain);
}

void UltimeterIIFields(Zorp& z, std::string_view r, bool local, int rawKind, WxFields& f) {
  f.tag = rawKind == 14 ? "dUIIr" : "dUII";
  f.direction = std::floor(Hex(r, 3, 1) * 22.5);
  f.speed = Hex(r, 4, 2);
  if (At(r, 2) == '#') f.speed = std::floor(f.speed / 1.6);
  f.temperature = Hex(r, 6, 2) - 56;
  f.rain = Hex(r, 12, 4);
  if (f.rain != 0) {
    // The gauge counter takes one character more than a rain field; the 24-hour field gives it back
    // so the humidity and tag keep their columns.
    f.rainField = "#" + Fmt0(f.rain, 4);
    f.dayField = "p..";
  }
  if (local && z.set.RainUnits != 0) f.rain = std::floor(100 / z.set.RainUnits * f.rain);
}

void Ultimeter2000Fields(std::string_view r, int rawKind, WxFields& f) {
  const int length = static_cast<int>(r.size());
  f.tag = "dU2k";
  f.speed = RoundEven(Hex(r, 4, 4) / 16);
  f.gust = "g" + Fmt0(f.speed, 3);
  f.direction = std::floor(Hex(r, 10, 2) * 1.40625);
  f.temperature = RoundEven(Hex(r, 12, 4) / 10);
  f.rain = Hex(r, 16, 4);
  f.barometer = PressureField(Hex(r, 20, 4));
  int humidityAt = 28;
  if (rawKind != 0) {
    f.tag = "dU2kr";
    f.dayField = "p..";
    f.rainField = "#" + Fmt0(f.rain, 4);
    // Another station's logger record carries only the peak wind; its sustained speed is unknown.
    f.speedKnown = false;
    if (rawKind == 49) {
      humidityAt = 36;
      f.tag = "dUpkm";
      int windAt = 0;
      if (length == 51) windAt = 48;
      if (length >= 55) {
        windAt = 52;
        f.dayField = "P" + Fmt0(Hex(r, 48, 4), 3);
      }
      if (windAt != 0) {
        f.speed = RoundEven(Hex(r, windAt, 4) / 16);
        f.speedKnown = true;
      }
    }
  }
  f.humidity = HumidityField(Hex(r, humidityAt, 4) / 10);
}

// The rain rings of the own station: last-hour and last-24-hour totals, or false for a reading that
// jumps or runs backwards.
bool RainTotals(Zorp& z, double counter, WxFields& f) {
  WxState& w = z.wx;
  const double now = z.io.clock().Timer();
  const int minutes = static_cast<int>(std::floor(now / 60)) % 60;
  const int slot = minutes / 10;
  const int hour = static_cast<int>(std::floor(now / 3600)) % 24;
  if (counter == 0 || w.RainIndex10 == RainRingsUnset) {
    w.RainSlots10.fill(counter);
    w.RainSlotsHour.fill(counter);
    w.RainIndex10 = slot;
    w.RainIndexHour = hour;
  }
  const double lastHour = counter - w.RainSlots10[static_cast<size_t>(slot)];
  const double lastDay = counter - w.RainSlotsHour[static_cast<size_t>(hour)];
  const bool good = counter - w.LastRainCount <= 20 && lastHour >= 0 && lastDay >= 0;
  if (good) {
    f.rainField = "r" + Fmt0(lastHour, 3);
    f.dayField = "p" + Fmt0(lastDay, 3);
    if (slot != w.RainIndex10) {
      w.RainSlots10[static_cast<size_t>(w.RainIndex10)] = counter;
      w.RainIndex10 = slot;
    }
    if (hour != w.RainIndexHour) {
      w.RainSlotsHour[static_cast<size_t>(w.RainIndexHour)] = counter;
      w.RainIndexHour = hour;
    }
  }
  w.LastRainCount = counter;
  return good;
}

// A changed own weather, or a wind above the alarm threshold, goes out now rather than on the
// decaying schedule. A WindAlarm of 0 switches the wind test off, as it does for the alarm itself.
void OwnWeatherTrigger(Zorp& z, const std::string& result) {
  WxState& w = z.wx;
  const bool changed = Mid(result, 14) != Mid(w.LastWxText, 14);
  const bool windy = z.set.WindAlarm != 0 && w.WindAverage > z.set.WindAlarm;
  const double now = z.io.clock().Timer();
  if ((changed || windy) && z.sched.PosDue - now > z.set.DevicePeriod) z.sched.PosDue = now;
  w.LastWxText = result;
}

// One line from the device port up to its carriage return (not included), taking first what the
// device-port reader already buffered. The line feed that ends the previous line stays at the start:
// the record positions count it. Gives up after timeout.
std::string ReadDeviceLine(Zorp& z, SerialPort& port, std::string& pending, double timeout) {
  std::string line;
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  while (line.size() < 400 && !z.io.Ending()) {
    std::string c;
    if (!pending.empty()) {
      c = pending.substr(0, 1);
      pending.erase(0, 1);
    } else if (const int waiting = port.Waiting(); waiting > 0) {
      // A block at a time, not a byte: what runs past this line's end waits in pending for the next.
      pending = port.Read(std::min(waiting, 256));
      if (pending.empty() && std::abs(clock.Timer() - start) > timeout) break;
      continue;
    } else if (std::abs(clock.Timer() - start) > timeout) {
      break;
    } else {
      z.io.Idle();
      continue;
    }
    if (c.empty()) continue;
    if (c[0] == '\r') return line;
    line += c;
  }
  return line;
}

// The Davis LOOP poll: the 15 bytes that follow the start byte of its reply, "" when the station does
// not answer within 1000 bytes (or 2 s).
std::string PollDavis(Zorp& z, SerialPort& port) {
  z.gps.DeviceBuffer.clear();
  const int waiting = port.Waiting();
  if (waiting > 0) port.Read(waiting);
  port.Write(std::string("LOOP\xFF\xFF\r"));
  TncPause(z, 1);
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  auto nextByte = [&](std::string& out) {
    while (!z.io.Ending()) {
      if (port.Waiting() > 0) {
        out = port.Read(1);
        if (!out.empty()) return true;
      }
      if (std::abs(clock.Timer() - start) > 2) return false;
      z.io.Idle();
    }
    return false;
  };
  std::string b;
  bool started = false;
  for (int i = 0; i < 1000 && !started; ++i) {
    if (!nextByte(b)) return {};
    started = b[0] == '\x01';
  }
  if (!started) return {};
  std::string record;
  while (record.size() < 15 && nextByte(b)) record += b;
  return record.size() == 15 ? record : std::string();
}

// The first occurrence of a letter (either case) at or after column 9 of a weather text; 0 when none.
int FindLetter(std::string_view text, char letter) {
  const int upper = Instr(9, text, std::string(1, letter));
  const int lower = Instr(9, text, std::string(1, static_cast<char>(letter - 'A' + 'a')));
  if (upper == 0) return lower;
  if (lower == 0) return upper;
  return std::min(upper, lower);
}

std::string TemperatureText(const Zorp& z, std::string_view value) {
  if (z.set.UseKm == 0) return std::string(value) + DegreeSign + "F ";
  const double c = std::floor(Val(value) * 0.555 - 17.26);
  return NumTrim(c) + DegreeSign + "C  ";
}

void SetColourSlot(Zorp& z, int colour, std::string_view text) {
  Framebuffer& fb = z.io.screen();
  const int saved = fb.Foreground();
  fb.Color(colour);
  ShowSlot(z, Slot::WideTop, text);
  fb.Color(saved);
}

}  // namespace

void ParseWeather(Zorp& z, std::string_view record, bool local, int rawKind, std::string& result) {
  const int length = static_cast<int>(record.size());
  WxFields f;
  if (length == 15 && local && z.set.WxDevice < -3) DavisFields(z, record, f);
  else if (length == 15) UltimeterIIFields(z, record, local, rawKind, f);
  else Ultimeter2000Fields(record, rawKind, f);

  std::string direction = Fmt0(f.direction, 3);
  if (direction == "000") direction = "360";
  WxState& w = z.wx;
  if (local) {
    w.GustAverage = 0.9 * w.GustAverage + 0.1 * f.speed;
    if (f.speed > w.GustAverage && f.speed < 1.6 * w.GustAverage) w.GustAverage = f.speed;
    f.gust = "g" + Fmt0(w.GustAverage, 3);
    f.speed = 0.6 * w.WindAverage + 0.4 * f.speed;
    w.WindAverage = f.speed;
    f.speedKnown = true;
  }
  const std::string speed = f.speedKnown ? Fmt0(f.speed, 3) : "...";

  bool rejected = false;
  if (local && z.set.RainUnits != 0) rejected = !RainTotals(z, f.rain, f);
  if (f.temperature > 3200) f.temperature -= 6553;

  if (rejected) {
    result = BadRainText;
  } else {
    result = "_" + direction + "/" + speed + f.gust + "t" + Fmt0(f.temperature, 3) + f.rainField + f.dayField + "...." +
             f.humidity + f.barometer + f.tag;
  }
  if (local) OwnWeatherTrigger(z, result);
}

void ReadWeatherStation(Zorp& z, std::string& stationLine) {
  if (!z.tnc.Port2) return;
  SerialPort& port = *z.tnc.Port2;
  SetColourSlot(z, 13, "    Getting WX station data");
  std::string record;
  if (z.set.WxDevice >= -3) {
    // Only the newest complete line matters; a busy station cannot keep us here.
    std::string pending;
    pending.swap(z.gps.DeviceBuffer);
    auto waiting = [&] { return static_cast<int>(pending.size()) + port.Waiting(); };
    std::string latest;
    for (int i = 0; i < 50 && waiting() >= 20 && !z.io.Ending(); ++i) latest = ReadDeviceLine(z, port, pending, 1);
    record = ReadDeviceLine(z, port, pending, 1);
    z.gps.DeviceBuffer = pending + z.gps.DeviceBuffer;
    // A station that has not sent its next line within the second still has its newest one read.
    if (record.empty()) record = latest;
  } else {
    record = PollDavis(z, port);
  }
  const size_t n = record.size();
  if (n != 15 && n != 43 && n != 47 && n != 51) {
    if (!record.empty()) SetColourSlot(z, 13, record);
    return;
  }
  std::string result;
  ParseWeather(z, record, true, 0, result);
  stationLine.resize(80, ' ');
  SetMid(stationLine, 37, PadTo(result, 44));
  SetMid(stationLine, 12, z.stn.ZuluStamp);
}

void ReadWxDevice(Zorp& z) {
  std::string line = z.stn.Line(0);
  ReadWeatherStation(z, line);
  if (line == z.stn.Line(0)) return;
  // The weather text replaces the whole rest of the own row, however short it is.
  SetMid(line, 10, "%");
  z.stn.CurStn = 0;
  z.rx.NewLine = line;
  StorePosition(z);
  ShowWeather(z, 0);
}

void DecodePositionlessWeather(Zorp& z, std::string_view info, int start) {
  StationTable& t = z.stn;
  if (t.CurStn < 0 || t.CurStn > t.StnCount) return;
  // "_", the time MMDDHHMM, "c" + 3 and "s" + 3 at least.
  if (static_cast<int>(info.size()) < start + 16) return;
  std::string nl = Left(t.Line(t.CurStn), 36) + "_" + Mid(info, start + 10, 3) + "/" + Mid(info, start + 14);
  nl = PadTo(nl, 80);
  SetMid(nl, 12, Mid(info, start + 3, 6));
  SetMid(nl, 10, "%");
  z.rx.NewLine = nl;
  z.rx.PositionReady = true;
  z.rx.UpdateLabel = "WX:";
}

WeatherTexts WeatherSummary(const Zorp& z, std::string_view text) {
  WeatherTexts w;
  w.other = Spaces(8);
  std::string speed = Mid(text, 6, 3);
  std::string unit = "mph ";
  if (z.set.UseKm != 0) {
    speed = Fmt0(std::floor(Val(speed) * 1.61 + 0.5), 3);
    unit = "kph ";
  }
  const int t = FindLetter(text, 'T');
  w.temperature = TemperatureText(z, t > 0 ? Mid(text, t + 1, 3) : std::string());

  const int d = FindLetter(text, 'D');
  if (d > 0 && d < 30) {
    const std::string dew = TemperatureText(z, Mid(text, d + 1, 3));
    w.other = "Dew" + dew.substr(0, dew.find(DegreeSign) + 1);
  }
  const int r = FindLetter(text, 'R');
  const int hash = Instr(9, text, "#");
  const int p = FindLetter(text, 'P');
  if (r > 0 && r < 18 && Mid(text, r + 1, 3) != "000") {
    w.other = "R0" + Mid(text, r + 1, 1) + "." + Mid(text, r + 2, 2) + '"';
  } else if (hash > 0 && hash < 20) {
    w.other = "#" + Mid(text, hash + 1, 2) + "." + Mid(text, hash + 3, 2) + '"';
  } else if (p > 0 && p < 27) {
    w.other = Mid(text, p, 1) + "0" + Mid(text, p + 1, 1) + "." + Mid(text, p + 2, 2) + '"';
  }

  const int b = FindLetter(text, 'B');
  if (b > 0 && b < 33) {
    int digits = 4;
    char tenth = At(text, b + 5);
    if (At(text, b + 4) == '/') {
      digits = 3;
      tenth = '0';
    }
    if (At(text, b + 5) == 'h' || At(text, b + 5) == 'g') {
      digits = 3;
      tenth = At(text, b + 4);
    }
    std::string lead;
    if (digits == 3) lead = At(text, b + 1) <= '1' ? "1" : " ";
    w.pressure = lead + Mid(text, b + 1, digits) + "." + std::string(1, tenth ? tenth : '0');
  }

  const int g = FindLetter(text, 'G');
  const std::string gust = g > 0 ? Mid(text, g, 4) : "g...";
  if (At(text, 5) == '/') w.wind = Mid(text, 2, 3) + ":" + speed + gust + unit;
  return w;
}

void ShowWeather(Zorp& z, int row) {
  if (row < 0 || row > z.stn.StnCount) return;
  const std::string& line = z.stn.Line(row);
  const WeatherTexts w = WeatherSummary(z, Mid(line, 37));
  const std::string text = w.wind.empty() ? "No WX reported" : w.wind + w.temperature + w.other + w.pressure;
  SetColourSlot(z, 9, Left(line, 9) + text);
}

void EnterWeather(Zorp& z) {
  const bool metric = z.set.UseKm != 0;
  std::string answer;
  auto ask = [&](std::string_view prompt, double deflt) {
    double v = deflt;
    answer.clear();
    AskLine(z, answer, v, prompt);
    return v;
  };
  auto speedOf = [&](double v) { return metric ? v / 1.61 : v; };
  auto fahrenheit = [&](double v) { return metric ? std::floor(v * 1.8 + 32.5) : v; };

  double direction = ask("Wind direction", 0);
  if (direction > 360) direction = 0;
  const std::string wind = "/" + Fmt0(speedOf(ask("Sustained Wind speed", 0)), 3);
  const std::string gust = "g" + Fmt0(speedOf(ask("GUST Wind speed in last 5 mins", 0)), 3);
  const double temperature = fahrenheit(ask("Temperature", 0));
  std::string dew;
  const double dewPoint = fahrenheit(ask("DewPoint", 0));
  if (!answer.empty() && dewPoint < temperature) dew = "d" + Fmt0(dewPoint, 3);
  ask("Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)", 0);
  std::string rain;
  if (!answer.empty()) {
    char letter = 'r';
    if (answer.back() == 'S') {
      answer.pop_back();
      letter = 's';
    }
    rain = letter + Right("00" + answer, 3);
  }
  const double barometer = ask("Barometer in tenths of Millibars ", 0);
  std::string baro;
  if (barometer > 9000) baro = "b" + Fmt0(barometer, 5);

  std::string& own = z.stn.Line(0);
  own.resize(80, ' ');
  SetMid(own, 11, "@" + z.stn.ZuluStamp);
  SetMid(own, 27, "M");
  SetMid(own, 37, "_" + Fmt0(direction, 3) + wind + gust + "t" + Fmt0(temperature, 3));
  SetMid(own, 53, PadTo(dew + rain + baro + "/dos Manual   ", 28));

  ask("Enter any other WX conditions: ", 0);
  std::string& beacon = z.stn.BeaconList[0];
  beacon = PadTo(Left(beacon, 10) + z.stn.LocalStamp7 + ">" + z.stn.ZuluStamp + answer, 80);

  SchedState& s = z.sched;
  const double now = z.io.clock().Timer();
  s.PosPeriod = 15;
  s.StatusPeriod = 15;
  s.PosDue = now;
  s.StatusDue = now;
  s.ManualWxTime = now;
}

}  // namespace zorp
