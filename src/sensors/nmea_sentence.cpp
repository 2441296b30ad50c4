// NMEA 0183 sentences to station lines. The parser walks the sentence field by field with a cursor;
// the positions are copied as characters into the fixed columns of the station line.
#include "sensors/nmea_sentence.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "sensors/nmea_log.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr int kMaxSentence = 139;
constexpr double kFeetPerMetre = 3.2804;
constexpr double kVtgWindow = 2.2;  // a VTG completes only a fix this fresh

bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// One DDMM.hh / DDDMM.hh field: the text up to the next comma, cut to hundredths of a minute or, from a
// receiver that sends fewer decimals, filled up with zeros. Empty when it is not a number of that form.
std::string CoordinateField(std::string_view line, int pos, int degreeDigits) {
  const int width = degreeDigits + 5;
  int end = Instr(pos, line, ",");
  if (end == 0) end = Instr(pos, line, "*");
  if (end == 0) end = static_cast<int>(line.size()) + 1;
  std::string field = Mid(line, pos, end - pos);
  if (static_cast<int>(field.size()) < width) field += std::string(static_cast<size_t>(width) - field.size(), '0');
  field = Left(field, width);
  const int point = degreeDigits + 3;
  if (At(field, point) != '.') return {};
  if (!Digits(Left(field, point - 1)) || !Digits(Mid(field, point + 1))) return {};
  return field;
}

// A course or speed field (degrees, knots) as the three digits of its whole part, as a receiver that
// zero-pads the field gives them in its first three characters. Many receivers do not pad ("0.89",
// "54.7"), and their first three characters are no number. Empty when the field is no number of at
// most three whole digits.
std::string WholeField(std::string_view line, int pos) {
  const auto from = static_cast<size_t>(std::max(pos, 1) - 1);
  if (from >= line.size()) return {};
  std::string_view rest = line.substr(from);
  rest = rest.substr(0, rest.find_first_of(",*\r\n"));
  const size_t point = rest.find('.');
  std::string_view whole = rest.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  if ((whole.empty() && fraction.empty()) || (!whole.empty() && !Digits(whole)) ||
      (!fraction.empty() && !Digits(fraction)))
    return {};
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() > 3) return {};
  return std::string(3 - whole.size(), '0') + std::string(whole);
}

// Altitude in feet as the "/A=" note: six digits of the whole feet (a minus and five below sea level).
std::string AltitudeNote(double feet) {
  const double whole = std::trunc(feet);
  if (whole < 0) return "/A=-" + Right("00000" + NumTrim(-whole), 5);
  return "/A=" + Right("000000" + NumTrim(whole), 6);
}

bool OwnStation(const Zorp& z) { return z.stn.CurStn == 0; }

// Minutes and seconds from the GPS; the hour is the clock's own, taken from whichever of the
// neighbouring hours puts the new time nearest the old one, so a clock a few seconds off either
// side of the hour does not jump by an hour.
void LockClockToGps(Zorp& z, std::string_view minutes, std::string_view seconds) {
  Clock& clock = z.io.clock();
  const double now = clock.Timer();
  const double mmss = Val(minutes) * 60 + Val(seconds);
  const double hourStart = std::floor(now / 3600) * 3600;
  double best = hourStart + mmss;
  for (double h : {hourStart - 3600, hourStart + 3600}) {
    if (std::abs(h + mmss - now) < std::abs(best - now)) best = h + mmss;
  }
  best = std::fmod(best + 86400, 86400);
  clock.SetTimeOfDay(best);
  ShowSlotColour(z, Slot::WideTop, "* PC now locked to GPS mins *", 14);
  SendMorse(z, "OK");
}

}  // namespace

void NextField(Zorp& z, std::string_view line, int& pos, bool& fieldError) {
  if (pos <= 0 || pos >= kMaxSentence || static_cast<int>(line.size()) >= kMaxSentence) {
    fieldError = true;
    z.rx.UpdateLabel = "NoComma?";
    pos = 1;
    return;
  }
  const int comma = Instr(pos, line, ",");
  if (comma == 0) {
    fieldError = true;
    return;
  }
  pos = comma + 1;
  const char c = At(line, pos);
  if (c == ',' || c == '*' || c == '\0' || c == '\r' || c == '\n') fieldError = true;
}

void ReadNmeaPosition(Zorp& z, std::string_view line, int& pos, std::string& position, bool& fieldError) {
  NextField(z, line, pos, fieldError);
  std::string lat = CoordinateField(line, pos, 2);
  NextField(z, line, pos, fieldError);
  const char ns = At(line, pos);
  NextField(z, line, pos, fieldError);
  std::string lon = CoordinateField(line, pos, 3);
  NextField(z, line, pos, fieldError);
  const char ew = At(line, pos);
  // A field that is not a coordinate would put foreign characters into the fixed columns.
  if (lat.empty() || lon.empty() || (ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) fieldError = true;
  position = PadTo(lat, 7) + (ns ? std::string(1, ns) : " ") + "/" + PadTo(lon, 8) + (ew ? std::string(1, ew) : " ");
  if (OwnStation(z) && fieldError) {
    ShowSlotColour(z, Slot::WideTop, "BAD NMEA L/L: " + Left(position + "    ", 19), 11);
  }
}

void ReadNmeaTime(Zorp& z, std::string_view line, int& pos, std::string& timeMark) {
  const int comma = pos > 0 ? Instr(pos, line, ",") : 0;
  if (comma != 0) pos = comma + 1;
  const std::string hhmm = Mid(line, pos, 4);
  // A field that is missing or holds no time gives the mark of an unknown time.
  if (comma == 0 || !Digits(hhmm) || hhmm.size() != 4) {
    timeMark = "*******/";
    return;
  }
  timeMark = Left("@" + Left(z.stn.ZuluStamp, 2) + hhmm + "z", 8);
  if (!z.gps.TimeSyncPending) return;
  const std::string mm = Mid(line, pos + 2, 2), ss = Mid(line, pos + 4, 2);
  if (!Digits(ss) || ss.size() != 2 || Val(mm) > 59 || Val(ss) > 59) return;  // waits for a usable time
  z.gps.TimeSyncPending = false;
  LockClockToGps(z, mm, ss);
}

std::string GpsSymbol(Zorp& z, std::string_view call9) {
  if (z.stn.CurStn == 0) {
    const std::string& own = z.stn.Line(0);
    return std::string(1, At(own, 27)) + At(own, 37);
  }
  std::string symbol = "/0";
  static constexpr std::string_view kSsidCodes = "aUfbYX's><OjRkv";
  if (const int dash = Instr(call9, "-"); dash > 0) {
    const int n = static_cast<int>(Val(Mid(call9, dash + 1, 2)));
    if (n >= 1 && n <= static_cast<int>(kSsidCodes.size()))
      symbol = "/" + std::string(1, kSsidCodes[static_cast<size_t>(n - 1)]);
  }
  const std::string& dest = z.rx.DestCall;
  const std::string head = Left(dest, 3);
  const char letter = At(dest, 4);
  if ((head != "GPS" && head != "SYM" && head != "SPC") || !std::isupper(static_cast<unsigned char>(letter)))
    return symbol;
  static constexpr std::string_view kList = "B-33,P00,M-24,H08,L32,J74,O-33,A00,N-24,D08,S32,Q74,C00";
  const int k = Instr(kList, std::string(1, letter));
  if (k == 0) return symbol;
  int code = 0;
  char table = '/';
  if (k == 53) {
    // The two digits give the code; the primary table goes with it.
    if (!Digits(Mid(dest, 5, 2))) return symbol;
    code = static_cast<int>(Val(Mid(dest, 5, 2))) + 32;
  } else {
    table = k > 26 ? '\\' : '/';
    if (const char overlay = At(dest, 6); overlay != ' ' && overlay != '\0') table = overlay;
    code = static_cast<unsigned char>(At(dest, 5)) + static_cast<int>(Val(Mid(kList, k + 1, 3)));
  }
  if (code < 33 || code > 126) return symbol;
  return std::string(1, table) + static_cast<char>(code);
}

void ParseNmeaSentence(Zorp& z, std::string_view line, int& s, std::string_view call9, std::string& stationLine) {
  GpsState& g = z.gps;
  if (s < 0 || s >= static_cast<int>(line.size())) return;
  z.rx.ActivityLabel = "In NMEA";
  const int start = s;
  const std::string sourceTag = s > 4 ? "/raw*" : "/ZORP";
  const std::string call = PadTo(call9, 9);
  FindStation(z, call);
  if (z.stn.CurStn < 0) AddStation(z, call);
  if (z.stn.CurStn < 0) return;
  const bool own = OwnStation(z);
  const std::string symbol = GpsSymbol(z, call);
  const std::string type = Mid(line, s + 4, 3);
  int pos = s + 7;
  if (z.rx.UpdateLabel != "LN2:") z.rx.UpdateLabel = type + ":";
  bool fixMade = false, fieldError = false;
  std::string timeMark = "@" + z.stn.ZuluStamp, position, courseSpeed, fixNote, altitude;
  std::string course, speed;
  const double now = z.io.clock().Timer();

  if (type == "RMZ" || type == "GLB") {
    if (type == "GLB") {
      s += 3;
      pos += 3;
    }
    pos += 1;
    bool altError = false;
    NextField(z, line, pos, altError);
    if (!altError && pos - s - 9 > 0) {
      double feet = Val(Mid(line, s + 8, pos - s - 9));
      if (std::toupper(static_cast<unsigned char>(At(line, pos))) == 'M') feet *= kFeetPerMetre;
      SetMid(z.stn.Line(z.stn.CurStn), 63, AltitudeNote(feet));
    }
  } else if (type == "GGA" && !g.PositionTaken && (!own || z.set.GpsSentenceMode >= 0)) {
    g.PositionTaken = true;
    fixMade = true;
    TncPause(z, 0.2);
    courseSpeed = "GGA/NUL";
    ReadNmeaTime(z, line, pos, timeMark);
    ReadNmeaPosition(z, line, pos, position, fieldError);
    if (fieldError) {
      g.PositionTaken = false;
      fixNote = "/Bad Lat/Long";
    } else {
      fixNote = At(line, pos + 2) == '1' ? "/good GGA FIX" : "/Last gps fix";
      pos += 7;
      if (pos >= static_cast<int>(line.size())) {
        fixNote = "/PACCOMM  3.1";
      } else {
        // An empty altitude leaves the fix without its note; it does not spoil the fix.
        bool altError = false;
        NextField(z, line, pos, altError);
        const int a0 = pos;
        NextField(z, line, pos, altError);
        if (pos - 1 - a0 > 0 && !altError) {
          double feet = Val(Mid(line, a0, pos - 1 - a0));
          if (At(line, pos) == 'M') feet *= kFeetPerMetre;
          altitude = AltitudeNote(feet);
        }
      }
    }
  } else if (type == "GLL" && !g.PositionTaken && (!own || z.set.GpsSentenceMode >= 0)) {
    g.PositionTaken = true;
    fixMade = true;
    TncPause(z, 0.2);
    fixNote = "/Last GLL fix";
    timeMark = Left("@" + z.stn.ZuluStamp, 8);
    courseSpeed = "GLL/NUL";
    ReadNmeaPosition(z, line, pos, position, fieldError);
    if (Mid(line, s + 2, 2) == "LC") {
      fixNote = "/Last LOR fix";
      z.rx.UpdateLabel = "LOR:";
    }
    if (fieldError) g.PositionTaken = false;
  } else if (type == "VTG" && g.PositionTaken && (!own || z.set.GpsSentenceMode >= 0)) {
    g.FixComplete = true;
    if (g.LastFixTime != 0 && std::abs(now - g.LastFixTime) < kVtgWindow && g.LastFixStation == z.stn.CurStn) {
      NextField(z, line, pos, fieldError);
      course = WholeField(line, pos);
      // The magnetic course between them is often left empty: only course and speed must be there.
      bool skipError = false;
      for (int i = 0; i < 3; ++i) NextField(z, line, pos, skipError);
      NextField(z, line, pos, fieldError);
      speed = WholeField(line, pos);
      if (fieldError || course.empty() || speed.empty()) {
        courseSpeed = "VTG/ERR";
      } else {
        if (own && Val(speed) > 2.0) g.OwnHeading = Val(course);
        courseSpeed = course + "/" + speed;
        if (g.QrtMode && own) courseSpeed = Left(courseSpeed, 4) + "QRT";
      }
      g.LastFixRecord = Line80(g.LastFixRecord);
      SetMid(g.LastFixRecord, 38, courseSpeed);
      g.VtgTaken = true;
    }
  } else if (type == "RMC" && (!own || z.set.GpsSentenceMode <= 0)) {
    fixMade = true;
    g.FixComplete = true;
    fixNote = "/good RMC Fix";
    ReadNmeaTime(z, line, pos, timeMark);
    NextField(z, line, pos, fieldError);
    if (At(line, pos) == 'V') fixNote = "/old RMC fix";
    ReadNmeaPosition(z, line, pos, position, fieldError);
    // A receiver standing still leaves course (and sometimes speed) empty: the fix stands without them.
    bool motionError = false;
    NextField(z, line, pos, motionError);
    speed = WholeField(line, pos);
    NextField(z, line, pos, motionError);
    course = WholeField(line, pos);
    if (motionError || course.empty() || speed.empty()) {
      courseSpeed = "NUL/NUL";
    } else {
      if (own && Val(speed) > 2.0) g.OwnHeading = Val(course);
      courseSpeed = course + "/" + speed;
    }
  } else if (type == "HDM" && own) {
    // A heading belongs to the station whose compass sent it: only the own one turns row 0.
    bool headingError = false;
    NextField(z, line, pos, headingError);
    const std::string heading = Mid(line, pos, 3);
    if (!headingError) {
      SetMid(z.stn.Line(0), 38, PadTo(heading, 3));
      g.OwnHeading = Val(heading);
    }
  }

  // The common end.
  if (g.NmeaLogOn && (fixMade || g.FixComplete)) WriteNmeaLog(z, call, Mid(line, start + 1));
  if (fixMade && !fieldError) {
    if (g.QrtMode && own) courseSpeed = Left(courseSpeed, 4) + "QRT";
    if (sourceTag == "/raw*") timeMark[0] = '/';
    position[8] = symbol[0];
    std::string built = call + " " + PadTo(timeMark, 8) + position + Spaces(36);
    SetMid(built, 37, std::string(1, symbol[1]) + courseSpeed + sourceTag + fixNote + altitude);
    stationLine = Line80(built);
    if (type == "RMC") {
      z.rx.PositionReady = true;
    } else {
      if (g.LastFixTime != 0 && g.LastFixStation > -1) {
        g.PriorFixRecord = g.LastFixRecord;
        g.PriorFixStation = g.LastFixStation;
      }
      g.LastFixRecord = stationLine;
      g.LastFixTime = now;
      g.LastFixStation = z.stn.CurStn;
    }
    z.tnc.HspReturn = now;
    ShowSlotColour(z, Slot::Top, "Got good " + type + " fix...", 10);
  }
  // Only a port that is on the GPS goes back: switching an idle shared port would throw away the
  // TNC's waiting traffic.
  if (z.set.HSPmode != 0 && g.FixComplete && z.tnc.HspOnGps) {
    HspSwitch(z, false);
    ShowSlotColour(z, Slot::Top, "Got complete " + type + " fix...", 10);
  }
  if (g.FixComplete && own && !speed.empty()) {
    double shown = std::trunc(Val(speed) * 1.151);
    std::string unit = "MPH ";
    if (z.set.UseKm != 0) {
      shown = std::trunc(Val(speed) * 1.151 * 1.609);
      unit = "KPH ";
    }
    if (shown > 0) {
      Framebuffer& fb = z.io.screen();
      fb.TextAt(4, 2, course + " @" + NumText(shown) + unit, fb.Foreground());
    }
  }
  z.rx.ActivityLabel = "Finished NMEA";
}

}  // namespace zorp
