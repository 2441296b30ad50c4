// DoRcvPkt, a received line's road: cleaning, duplicates, the sender's row, dispatch, the stored path.
#include "decode/reception.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/mic_e.h"
#include "decode/objects.h"
#include "decode/parsepak.h"
#include "decode/report.h"
#include "decode/telemetry_page.h"
#include "decode/view_ring.h"
#include "messaging/incoming.h"
#include "pages/hooked_station.h"
#include "sensors/df_report.h"
#include "sensors/nmea_sentence.h"
#include "transmit/queries.h"
#include "transmit/terminal.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr int LongestLine = 165;
constexpr double DupeMemorySeconds = 10;
constexpr double CqAlertSeconds = 10;

// What the decoder does after a step that ends the normal road.
enum class Next {
  Finish,      // show the label and end (step 24)
  RecordPath,  // store the header as the station's path first (step 23)
};

double Now(Zorp& z) { return z.io.clock().Timer(); }

// Step 3: whatever the TNC or the channel put before the source call.
void StripLeadingJunk(const Zorp& z, std::string& line) {
  const bool blankStops = z.set.HeaderBlankStop != 0;
  for (size_t n = line.empty() ? 0 : line.size() - 1; n > 0 && !line.empty(); --n) {
    const char ch = line[0];
    if ((ch == ' ' && blankStops) || ch == '$' || ch == '%' || ch == '*' || (ch >= '@' && ch <= 'Z') ||
        (ch >= '0' && ch <= '9'))
      break;
    line.erase(0, 1);
  }
}

// Step 4: a network master passes what it hears addressed to AIR on to the network as ZIP.
void RelayToNet(Zorp& z, const std::string& line) {
  if (z.set.NetMode != 1) return;
  const int p = Instr(4, line, ">AIR:");
  if (p == 0 || !z.tnc.Port1) return;
  z.tnc.Port1->Write("}" + Left(line, p) + "ZIP" + Mid(line, p + 4) + "\r");
}

// The time-shared port is switched to the TNC unless it went to the GPS after it last came back.
bool SharedPortOnTnc(const Zorp& z) { return z.tnc.HspReturn >= z.tnc.HspStart; }

// Step 9: GPS sentences and DF bearings that arrive among the monitored lines. True when the line
// was one of them.
bool SensorLine(Zorp& z, std::string& line) {
  bool taken = false;
  const bool ownGpsOnTnc = z.set.GpsSource == -1 || z.set.GpsSource == 99 || z.set.HSPmode != 0;
  if (ownGpsOnTnc && !z.gps.GpsOff && z.gps.LastFixTime == 0 && At(line, 1) == '$' && At(line, 7) == ',') {
    z.stn.CurStn = 0;
    z.gps.PositionTaken = false;
    z.gps.FixComplete = false;
    z.rx.NewLine = z.stn.Line(0);
    int s = 0;
    ParseNmeaSentence(z, line, s, Left(z.stn.Line(0), 9), z.rx.NewLine);
    z.rx.Route = RxRoute::Nmea;
    taken = true;
  }
  const int pct = At(line, 1) == '%' ? 1 : (At(line, 2) == '%' ? 2 : 0);
  if (z.set.DfPortMode == 66 && pct > 0 && line.size() < 12) {
    const double bearing = Val(Mid(line, pct + 1, 3));
    const double quality = Val(Mid(line, pct + 5, 1));
    if (bearing != z.rx.LastBearing) {
      const double now = Now(z);
      if (std::fabs(now - z.rx.LastBearingTime) > z.set.DevicePeriod) {
        z.sched.PosDue = now;
        z.rx.LastBearingTime = now;
      }
      z.rx.LastBearing = bearing;
      z.stn.CurStn = 0;
      z.rx.NewLine = z.stn.Line(0);
      BuildDfReport(z, bearing, 1, quality, "/DFjr", z.rx.NewLine);
      z.rx.PositionReady = true;
    }
    z.rx.Route = RxRoute::DfBearing;
    taken = true;
  }
  const int second = z.gps.NmeaStn;
  if (second > 0 && second <= z.stn.StnCount && MidView(line, 4, 4) == "VTG,") {
    z.rx.UpdateLabel = "LN2:";
    z.stn.CurStn = second;
    z.rx.NewLine = z.stn.Line(second);
    int s = 0;
    ParseNmeaSentence(z, line, s, Left(z.stn.Line(second), 9), z.rx.NewLine);
    z.rx.Route = RxRoute::Nmea;
    taken = true;
  }
  return taken || At(line, 1) == '$';
}

// Step 12: a second copy of the packet just heard (one packet of memory, forgotten after 10 s).
bool Duplicate(Zorp& z, const std::string& call9, char type) {
  RxState& rx = z.rx;
  const double now = Now(z);
  if (std::fabs(now - rx.LastCallTime) > DupeMemorySeconds) rx.LastCall.clear();
  if (call9 == rx.LastCall && type == rx.LastType && type != ':' && type != ';') return true;
  rx.LastCall = call9;
  rx.LastType = type;
  rx.LastCallTime = now;
  return false;
}

// Step 13: the sender's row, created when new (except for a kill of something never heard).
void FindSender(Zorp& z, std::string& line, const PacketHeader& h, char type) {
  FindStation(z, h.Call9);
  if (z.stn.CurStn < 0) {
    if (type == '-') {
      z.rx.UpdateLabel = "Kll:";
      return;
    }
    AddStation(z, h.Call9);
    PlaceInVicinity(z, line, h.g, h.c);
  } else if (Instr(h.g + 1, line, "BOX") > 0) {
    PlaceInVicinity(z, line, h.g, h.c);
  }
}

// Step 15: a Mic-E report becomes an ordinary one; its telemetry goes to the traffic list once.
void MicE(Zorp& z, std::string& line, const PacketHeader& h) {
  const MicEResult r = DecodeMicE(z, Mid(line, h.DestStart, 6), line, h.c);
  z.rx.MicEStatus = r.MicEStatus;
  if (r.MicETelemetry.empty()) return;
  const StationTable& t = z.stn;
  const std::string newest = RTrim(Mid(t.Traffic(t.TrafficCount), 18, 25));
  if (RTrim(Left(r.MicETelemetry, 25)) != newest)
    AddTraffic(z, std::string(h.Call9) + " " + t.LocalStamp7 + r.MicETelemetry);
}

// Step 16: queries and alerts that need no decoding. Returns the result code left.
int QueriesAndAlerts(Zorp& z, const std::string& line, const PacketHeader& h, int result) {
  const std::string info = Mid(line, h.c + 1, 6);
  const double now = Now(z);
  if (UpperEquals(info, "?ZORP?")) {
    AnswerQuery(z, line, h.c, h.Call9, 1);
    z.rx.Route = RxRoute::Query;
    return NotForUs;
  }
  if (UpperEquals(LeftView(info, 4), "?WX?") && At(z.stn.Line(0), 37) == '_') {
    z.sched.PosDue = now + z.io.clock().Rnd() * 30;
    z.rx.Route = RxRoute::WxQuery;
    return NotForUs;
  }
  if (info == "ZORPM>") {
    // A command, not a report: whether or not it is accepted, there is nothing to store.
    ApplyNetMinimize(z, line, h.c);
    z.rx.Route = RxRoute::NetMinimize;
    return NotForUs;
  }
  if ((info == "Ping! " || LeftView(info, 4) == "?CQ?") && std::fabs(now - z.rx.LastCqTime) > CqAlertSeconds) {
    z.rx.LastCqTime = now;
    SendMorse(z, "CQ");
    z.rx.Route = RxRoute::CqAlert;
    return NotForUs;
  }
  return result;
}

// Step 17: the raw records of weather stations, told by their length and first characters.
int RawWeather(Zorp& z, std::string& line, const PacketHeader& h, char type, int result) {
  int n = static_cast<int>(line.size()) - h.c;
  if (type == '*') type = '#';
  if (n == 46 || n == 50) n = 42;
  if (n == 53 || n == 57) n = 49;
  const bool record = (n == 14 && type == '#') || (n == 49 && MidView(line, h.c + 1, 4) == "$ULT") ||
                      (n == 42 && MidView(line, h.c + 1, 2) == "!!");
  if (!record) return result;
  DecodeRawWeather(z, line, h.c);
  z.rx.Route = RxRoute::RawWeather;
  return NotForUs;
}

// Step 20: the standard message form and the older ones. Sets mc to the colon before the addressee.
bool IsMessage(const std::string& original, int c, char type, int& mc) {
  mc = c;
  bool message = false;
  if (type == ':' && At(original, mc + 11) == ':') {
    ++mc;
    message = true;
  }
  if (At(original, mc + 10) == ':' &&
      (MidView(original, mc + 7, 3) == "   " || Instr(MidView(original, mc + 4, 4), "-") > 0 ||
       MidView(original, mc + 1, 3) == "BLN"))
    message = true;
  return message;
}

// Steps 11 to 22 for a line whose header was accepted.
Next Dispatch(Zorp& z, std::string& line, PacketHeader& h, int result, bool& underscore10) {
  const char type = At(line, h.c + 1);
  if (Duplicate(z, h.Call9, type)) {
    z.rx.UpdateLabel = "DUP:";
    z.rx.Route = RxRoute::Rejected;
    return Next::Finish;
  }
  FindSender(z, line, h, type);
  StationTable& t = z.stn;
  if (LeftView(z.rx.DestCall, 4) == "SPCL" && t.CurStn >= 0) SetMid(t.Line(t.CurStn), 10, "S");
  z.rx.MicEStatus.clear();
  if (result == MicEPacket) MicE(z, line, h);

  result = QueriesAndAlerts(z, line, h, result);
  result = RawWeather(z, line, h, type, result);
  if (result == NotForUs) return Next::RecordPath;

  if (z.set.SpaceMode != 0 && Instr("R0MIRW5RRR", LeftView(h.Call9, 5)) > 0) z.rx.SpaceHeardTime = Now(z);

  // Objects carry their live/killed flag here; a "_" would read as a weather symbol later on.
  // The message test reads the line as received: a copy is kept only when a flag is rewritten.
  const bool underscore11 = At(line, h.c + 11) == '_';
  underscore10 = At(line, h.c + 10) == '_';
  const std::string received = underscore10 || underscore11 ? line : std::string();
  const std::string& original = underscore10 || underscore11 ? received : line;
  if (underscore10) SetMid(line, h.c + 10, "-");
  if (underscore11) SetMid(line, h.c + 11, "-");
  if (t.CurStn > 0) CountPacket(z, t.CurStn);

  int mc = h.c;
  if (IsMessage(original, h.c, type, mc)) {
    z.rx.Route = RxRoute::Message;
    HandleMessage(z, line, mc, h.Call9);
    return Next::RecordPath;
  }

  // A kill of a station never heard has no row to decode into, and nothing of it must be created.
  if (t.CurStn < 0) return Next::RecordPath;

  z.rx.ActivityLabel = "report";
  z.rx.Route = RxRoute::Report;
  std::string call9 = h.Call9;
  DecodeReport(z, line, h.c, call9);
  if (MidView(t.Traffic(t.TrafficCount), 18, 2) == "T#" && z.ui.ScreenPage == Page::Telemetry) ShowTelemetry(z, 0);
  return Next::RecordPath;
}

// Step 23: the header of the last accepted packet, and the heard-directly mark that never goes away.
void RecordPath(Zorp& z, const std::string& line, const PacketHeader& h, bool underscore10) {
  StationTable& t = z.stn;
  if (t.CurStn <= 0 || t.CurStn > t.StnCount || underscore10 || h.c < 7) return;
  // The decoders may have rebuilt the line (objects, Mic-E); its header still ends at the first colon.
  const int colon = Instr(7, line, ":");
  if (colon == 0) return;
  std::string& path = t.Path(t.CurStn);
  PadInPlace(path, 50);
  // Columns 2 to 50: the header cut or blank-padded to 49, written without temporaries.
  const std::string_view header = LeftView(line, colon).substr(0, 49);
  path.replace(1, header.size(), header);
  std::fill(path.begin() + 1 + static_cast<long>(header.size()), path.end(), ' ');
  if (Instr(line, "*") <= h.g) SetMid(path, 1, "*");
}

// Steps 2 to 22. Returns what is left to do.
Next Decode(Zorp& z, std::string& line, PacketHeader& h, bool& underscore10) {
  if (Instr("p1 p2 ", LeftView(line, 3)) > 0) line = Mid(line, 4);
  StripLeadingJunk(z, line);
  RelayToNet(z, line);
  ShowViewLine(z, line);
  if (line.size() > 12 && (!GpsSharesTncPort(z) || SharedPortOnTnc(z))) ShowBottomLine(z, 6, line);
  if (LeftView(line, 7) == "*** CON" && !z.ui.ScreenOff) {
    z.rx.Route = RxRoute::Connect;
    TncTerminal(z, "T", line);
    return Next::Finish;
  }
  if (static_cast<int>(line.size()) > LongestLine) {
    z.rx.UpdateLabel = "Long";
    z.rx.Route = RxRoute::Rejected;
    return Next::Finish;
  }
  if (SensorLine(z, line)) return Next::RecordPath;

  const int result = Parsepak(z, line, h);
  if (result == NotForUs) {
    z.rx.Route = RxRoute::Rejected;
    return Next::Finish;
  }
  return Dispatch(z, line, h, result, underscore10);
}

}  // namespace

void DoRcvPkt(Zorp& z, std::string line) {
  z.rx.ActivityLabel = "In DoRcvPkt";
  z.rx.UpdateLabel = "Hrd:";
  z.rx.Route = RxRoute::None;
  z.stn.NewStnFlag = false;
  PacketHeader h;
  bool underscore10 = false;
  if (Decode(z, line, h, underscore10) == Next::RecordPath) RecordPath(z, line, h, underscore10);

  if (line.size() > 12) ShowBottomLine(z, 2, z.rx.UpdateLabel);
  if (z.stn.HookedStn >= 0 && z.stn.HookedStn == z.stn.CurStn) HookedBox(z, z.stn.CurStn);
  z.rx.ActivityLabel = "Finished RcvPkt";
}

void MarkUpdate(Zorp& z, std::string_view line, std::string_view kind) {
  if (z.ui.ScreenOff) return;
  const bool beacon = kind == " Bcn";
  if (z.ui.ScreenPage == (beacon ? Page::LatestStatus : Page::Positions)) {
    const int row = beacon ? z.stn.CurBeacon : z.stn.CurStn;
    const int top = beacon ? z.pages.BeaconFirst : z.pages.StnFirst;
    const int screenRow = row - top + 6;
    if (row >= 0 && screenRow > 0 && screenRow < z.ui.ScreenRows - 2 && screenRow <= z.ui.PageRows + 6) {
      Framebuffer& fb = z.io.screen();
      fb.TextAt(screenRow, 1, Left(line, 80), fb.Foreground(), 0);
    }
    return;
  }
  if (z.ui.ScreenPage == Page::View) return;
  // The kind, a colon and the line's first 74 characters, put together without a heap copy.
  char text[96];
  const size_t k = std::min(kind.size(), size_t{20}), n = std::min(line.size(), size_t{74});
  std::string shown;
  std::string_view slot;
  if (k == kind.size()) {
    if (k > 0) std::memcpy(text, kind.data(), k);
    text[k] = ':';
    if (n > 0) std::memcpy(text + k + 1, line.data(), n);
    slot = std::string_view(text, k + 1 + n);
  } else {
    shown = std::string(kind) + ":" + Left(line, 74);
    slot = shown;
  }
  ShowSlotColour(z, Slot::Top, slot, beacon ? 10 : 11);
}

}  // namespace zorp
