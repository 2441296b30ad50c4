// Building the own position, status and object reports from the table each time they go out.
#include "transmit/own_reports.h"

#include <algorithm>
#include <cmath>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/page_table.h"
#include "base/position_text.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/plot.h"
#include "transmit/paths.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// A hand-entered weather report stands for this long before the own symbol goes back to "/".
constexpr double ManualWxLife = 1800;

std::string& OwnRow(Zorp& z) { return z.stn.Line(0); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// "ddd/sss" at columns 38-44.
bool HasCourseSpeed(std::string_view row) {
  if (At(row, 41) != '/') return false;
  for (int col : {38, 39, 40, 42, 43, 44})
    if (!IsDigit(At(row, col)) && At(row, col) != ' ') return false;
  return IsDigit(At(row, 38)) || IsDigit(At(row, 42));
}

bool HasRangeField(std::string_view row) {
  const std::string tag = Mid(row, 38, 3);
  return tag == "PHG" || tag == "DFS" || tag == "Rng";
}

// Three base-91 digits and a fourth of value 0. The value is rounded once, before it is split, so a
// fraction just below a multiple of 91 squared carries into the first digit instead of being lost.
std::string Base91Group3(double value) {
  const double top = 91.0 * 91 * 91 - 1;
  const long v = static_cast<long>(std::clamp(std::floor(value + 0.5), 0.0, top));
  std::string out;
  out += Base91Char(static_cast<int>(v / 8281));
  out += Base91Char(static_cast<int>(v / 91 % 91));
  out += Base91Char(static_cast<int>(v % 91));
  out += '!';
  return out;
}

// Digit 89 is the largest whose speed (1.08 to the 89th, less 1) still fits the three digits of
// the decoded field.
char LogChar(double value) {
  const double d = std::floor(std::log(value) / std::log(1.08) + 0.5);
  return Base91Char(ClampToInt(d, 0, 89));  // a value of 0 or below (a negative speed) gives NaN: 0
}

bool MovingOwnStation(std::string_view row) {
  if (!HasCourseSpeed(row) || At(row, 38) == 'P') return false;
  const std::string speed = Mid(row, 42, 3);
  return speed.find('%') == std::string::npos && Val(speed) != 0;
}

bool WeatherStationTag(std::string_view row) {
  const std::string text = RTrim(row);
  for (std::string_view tag : {"UII", "U2k", "Dvs", "Max"})
    if (EndsWith(text, tag)) return true;
  const char symbol = At(row, 37);
  return (symbol == '_' || symbol == 'W') && EndsWith(text, "ual");
}

bool DeviceFeedsPosition(const Zorp& z) {
  return z.set.GpsDevice != 0 || z.set.GpsSource != 0 || z.set.WxDevice != 0 || z.set.DfDevice != 0 ||
         z.set.DfPortMode != 0;
}

// Where the position starts in a report: after "=" or "!", or after a type character and a time stamp.
int PositionStart(std::string_view report) {
  const char type = At(report, 1);
  if (type == '=' || type == '!') return 2;
  if (type == '@' || type == '/') return 9;
  return 1;
}

void RestartOnChange(Zorp& z, const std::string& report) {
  const std::string& last = z.sched.LastPosReport;
  const int p = PositionStart(report), q = PositionStart(last);
  // Position and symbol, then the comment after the course/speed field; in the compressed form the
  // course and speed sit between them in two characters (and the compression type after them).
  const bool compressed = z.set.CompressedFmt != 0;
  const int size = compressed ? 10 : 19, comment = compressed ? 13 : 26;
  const bool moved = Mid(report, p, size) != Mid(last, q, size);
  const bool newComment = Mid(report, p + comment) != Mid(last, q + comment);
  if (!moved && !newComment) return;
  z.sched.PosPeriod = DeviceFeedsPosition(z) ? z.set.DevicePeriod / 2 : 4;
}

std::string StatusText(const Zorp& z) { return Mid(z.stn.BeaconList[0], 26); }

std::string ShortStatusPacket(const Zorp& z) {
  return "]" + std::string(1, At(z.stn.Line(0), 37)) + "[" + StatusText(z);
}

}  // namespace

double RowLatitude(std::string_view row) {
  const double v = Val(Mid(row, 19, 2)) + Val(Mid(row, 21, 5)) / 60;
  return At(row, 26) == 'S' ? -v : v;
}
double RowLongitude(std::string_view row) {
  const double v = Val(Mid(row, 28, 3)) + Val(Mid(row, 31, 5)) / 60;
  return At(row, 36) == 'E' ? -v : v;
}

bool TransmitOn(const Zorp& z) { return z.loop.TransmitEnabled && z.set.TncPortOn != 0; }

bool MapOnScreen(const Zorp& z) { return MapShown(z); }

double PhgRange(std::string_view ext) {
  const std::string tag = Mid(ext, 1, 3);
  if (tag == "Rng") return Val(Mid(ext, 4, 4));
  if (tag != "PHG" && tag != "DFS") return 10;
  auto digit = [&](int col) { return static_cast<unsigned char>(At(ext, col)) - 48; };
  const int p = digit(4), h = digit(5), g = digit(6);
  double power = tag == "DFS" ? 10 : static_cast<double>(p) * p;
  if (power < 1) power = 0.8;
  const double height = h >= 1 && h <= 20 ? 10 * std::pow(2.0, h) : 10;
  const double gain = std::pow(10.0, std::clamp(g, 0, 9) / 10.0);
  return std::sqrt(2 * height * std::sqrt(power * gain / 20));
}

std::string CompressedForm(std::string_view row) {
  const std::string y = Base91Group3((90 - RowLatitude(row)) * 4186);
  const std::string x = Base91Group3((180 - RowLongitude(row)) * 2093);
  std::string cs = "  ";
  int commentFrom = 38;
  if (HasCourseSpeed(row)) {
    commentFrom = 46;
    const double course = Val(Mid(row, 38, 3)), speed = Val(Mid(row, 42, 3));
    cs = "!!";
    if (course + speed > 0) {
      // Course 89 x 4 is the last one: a course digit of 90 would read as a range.
      const double c = std::clamp(std::floor(course / 4 + 0.5), 0.0, 89.0);
      cs = std::string(1, Base91Char(static_cast<int>(c))) + LogChar(speed + 1);
    }
  } else if (HasRangeField(row)) {
    commentFrom = 46;
    const double range = PhgRange(Mid(row, 38, 7));
    cs = range != 10 && range >= 2 ? std::string("{") + LogChar(range / 2) : "!!";
  }
  return std::string(1, At(row, 27)) + y + x + At(row, 37) + cs + "!" + Mid(row, commentFrom);
}

bool FixedStation(const Zorp& z) {
  const std::string& row = z.stn.Line(0);
  if (MovingOwnStation(row)) return false;
  if ((z.set.GpsDevice != 0 || z.set.GpsSource != 0) && !z.gps.GpsOff) return false;
  return !WeatherStationTag(row);
}

void SendPosition(Zorp& z) {
  if (z.set.GpsSource == 99 || z.set.NetMode == -1) return;
  std::string& row = OwnRow(z);
  // An unset position (or a blank row) is not sent, so the TNC need not change its path for it.
  if (Mid(row, 19, 4) == "0000" || Trim(Mid(row, 19, 18)).empty()) return;
  ChoosePath(z, 1);
  if (MapOnScreen(z)) PlotStation(z, 0, "");
  std::string work = row;
  if (z.set.CompressedFmt != 0) work = Left(row, 18) + CompressedForm(row) + Spaces(20);
  std::string report;
  if (z.sched.GridFmt) {
    report = "]" + std::string(1, At(row, 37)) + "[" + Mid(row, 38);
  } else if (FixedStation(z)) {
    SetMid(row, 11, "@" + z.stn.ZuluStamp);
    report = "=" + Mid(work, 19);
  } else {
    report = Mid(work, 11);
  }
  SendPacket(z, 2, RTrim(report));
  RestartOnChange(z, report);
  SchedState& s = z.sched;
  const double now = z.io.clock().Timer();
  if (s.ManualWxTime != 0 && std::abs(now - s.ManualWxTime) > ManualWxLife) {
    SetMid(row, 37, "/");
    s.ManualWxTime = 0;
  }
  s.LastPosReport = report;
}

void SendStatus(Zorp& z) {
  if (z.set.SpaceMode != 0 || z.sched.GridFmt) {
    SendPacket(z, 1, ShortStatusPacket(z));
    return;
  }
  const std::string& own = z.stn.BeaconList[0];
  // A status that was never entered has no ">" and is not sent; "NONE" switches it off.
  if (At(own, 18) != '>' || UCase(Trim(StatusText(z))) == "NONE") return;
  if (!z.sched.Forced) RefreshTNC(z);
  SendPacket(z, 2, Mid(own, 18));
}

void SendObject(Zorp& z, int row) {
  if (!z.sched.UplinksOn || row < 1 || row > z.stn.StnCount) return;
  ChoosePath(z, 1);
  if (MapOnScreen(z)) PlotStation(z, row, "");
  TncPause(z, z.set.HFband != 0 ? 0.8 : 0.4);
  const std::string& line = z.stn.Line(row);
  // A received object sent by NETCON ("*") goes out live like an own one.
  const char state = At(line, 11) == '_' ? '_' : '*';
  const std::string body = z.set.CompressedFmt != 0 ? Mid(line, 12, 7) + CompressedForm(line) : Mid(line, 12);
  SendPacket(z, 2, ";" + PadTo(Left(line, 9), 9) + state + body);
}

void SendMscatter(Zorp& z) {
  Clock& clock = z.io.clock();
  const int seconds = static_cast<int>(std::fmod(std::floor(clock.Timer()), 60.0));
  if (seconds / 15 + 1 != z.sched.MscatterSector) return;
  const double duty = std::max(0.0, z.sched.MscatterDuty);
  const double d = std::min(3.0, 100 / (duty + 1));
  if (static_cast<int>(clock.Rnd() * d) != 0) return;
  ShowSlot(z, Slot::SecondRow, " TRANSMITTING MSCATTER");
  Cue(z, 1);
  const std::string packet = RTrim(ShortStatusPacket(z));
  // A duty cycle above 100 % is a typing error, not a licence to transmit for ever.
  const int repeats = ClampToInt(8 + duty / 8, 8, 20);
  for (int i = 0; i < repeats && !z.io.Ending(); ++i) {
    if (z.tnc.Port1) Guard(z, [&] { z.tnc.Port1->Write(packet); });
    TncPause(z, 0.05);
  }
  z.tnc.LastTxTime = clock.Timer();
}

void MeteorScatterSetup(Zorp& z) {
  SchedState& s = z.sched;
  std::string answer;
  AskLine(z, answer, s.MscatterBeam, "Enter beam heading");
  AskLine(z, answer, s.MscatterPower, "Enter transmitter power");
  double unused = 0;
  AskLine(z, answer, unused, "Enter any BText if any");
  if (!answer.empty()) s.MscatterBText = answer;
  double duty = s.MscatterDuty;
  AskLine(z, answer, duty, "Enter XMT duty cycle in percent [" + NumTrim(s.MscatterDuty) + "]");
  if (duty >= 0 && duty <= 100) s.MscatterDuty = duty;
  double sector = s.MscatterSector;
  AskLine(z, answer, sector, "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector [" + NumTrim(s.MscatterSector) + "]");
  if (sector >= 1 && sector <= 4) s.MscatterSector = static_cast<int>(sector);
}

}  // namespace zorp
