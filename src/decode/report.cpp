// Payload dispatch: items and objects first, then the report kinds handed to their decoders, then
// the plain and grid positions, and whatever is left stored as beacon or status text.
#include "decode/report.h"

#include <string_view>

#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/detail/report_steps.h"
#include "decode/objects.h"
#include "decode/positions.h"
#include "decode/telemetry_page.h"
#include "sensors/nmea_sentence.h"
#include "sensors/weather_station.h"

namespace zorp {

namespace {

// The live/killed flag of an object. The receiver has already turned a killed "_" into "-".
bool IsObjectFlag(char ch) { return In(ch, "*_-"); }

// An item ")" + name + "!" + position becomes a live object stamped with the receive time. Names
// longer than 9 characters are not items (they would not fit the station key) and stay text.
void ItemToObject(Zorp& z, std::string& line, int c) {
  const int i = Instr(c + 2, line, "!");
  const int nameLen = i - c - 2;
  if (i == 0 || nameLen < 1 || nameLen > 9) return;
  SetMid(line, c + 1, ";");
  line = Left(line, i - 1) + Spaces(9 - nameLen) + "*" + z.stn.ZuluStamp + Mid(line, i + 1);
}

// Both object forms. Returns false when decoding ends here (a kill for a name not in the table).
bool RouteObject(Zorp& z, std::string& line, int& g, int& c, std::string& call9) {
  bool accept = false;
  if (IsObjectFlag(At(line, c + 11))) {
    line = Left(line, c) + Mid(line, c + 2);
    accept = true;
  } else if (IsObjectFlag(At(line, c + 10)) && In(At(line, c + 25), "NS")) {
    // An eight-character name takes the ";"'s place padded to nine, so that the key holds the name
    // alone; every later column stays where the nine-character form has it.
    line = Left(line, c) + Mid(line, c + 2, 8) + " " + Mid(line, c + 10);
  } else {
    return true;
  }
  if (At(line, c + 10) != '*') {
    const int sender = z.stn.CurStn;
    FindStation(z, MidView(line, c + 1, 9));
    const bool known = z.stn.CurStn >= 0;
    z.stn.CurStn = sender;
    if (!known) {
      z.rx.UpdateLabel = "Kld:";
      return false;
    }
  }
  DecodeObject(z, line, g, c, call9, accept);
  if (z.rep.IsObject) {
    // The rebuilt line reads name, blank, ">" ... ":" (the old header from its ">"), flag, ...
    c = c - g + 10;
    g = 10;
  }
  return true;
}

bool IsPositionType(char t) { return In(t, "@=*-/!"); }

}  // namespace

int SourceCallEnd(const std::string& line) {
  const int gt = Instr(4, line, ">");
  return gt > 0 ? gt - 1 : 0;
}

void DecodeReport(Zorp& z, std::string& line, int c, std::string& call9) {
  ReportState& r = z.rep;
  r.TextReport = false;
  r.IsObject = false;
  r.BeaconText.clear();
  r.ReportLine = line;
  if (c < 1 || c > static_cast<int>(line.size())) return;
  int g = SourceCallEnd(line);

  if (At(line, c + 1) == ')') ItemToObject(z, line, c);
  if (At(line, c + 1) == ';' && !RouteObject(z, line, g, c, call9)) return;

  char t = At(line, c + 1);
  if (t == '$') {
    int s = c;
    ParseNmeaSentence(z, line, s, call9, z.rx.NewLine);
    return;
  }
  if (t == '_' && z.stn.CurStn > 0) {
    DecodePositionlessWeather(z, line, c + 1);
    return;
  }

  z.rx.UpdateLabel = "ZRP:";
  r.BeaconText.assign(MidView(line, c + 1, 63));
  r.TextReport = true;
  // A position may follow free text. Reports that carry their position after the type character
  // are not searched: a "!" in their comment would throw the position away.
  int i = c + 1;
  if (!IsPositionType(t) || t == '!') {
    const int bang = Instr(c, line, "!");
    if (bang > 0 && bang < c + 40 && At(line, bang + 5) == '.') {
      t = '!';
      i = bang;
    }
  }
  if (t == '=' || t == '!') {
    // The report stamped with the receive time, built in one buffer.
    const std::string_view head = LeftView(line, c), tail = MidView(line, i + 1);
    std::string stamped;
    stamped.reserve(head.size() + 1 + z.stn.ZuluStamp.size() + tail.size());
    stamped.append(head).append(1, t).append(z.stn.ZuluStamp).append(tail);
    line.swap(stamped);
  }

  const bool shortFormat = z.set.SpaceMode != 0 || z.rx.MeteorScatter;
  if (IsPositionType(t)) {
    DecodePosition(z, line, g, c, call9);
  } else if (t == '[' || t == ']' || shortFormat) {
    DecodeGridReport(z, line, g, c, call9);
  }

  if (r.TextReport && !r.IsObject) StoreBeacon(z, call9, r.BeaconText);
  const StationTable& st = z.stn;
  if (st.TrafficCount > 0 && MidView(st.Traffic(st.TrafficCount), 18, 2) == "T#" && z.ui.ScreenPage == Page::Telemetry)
    ShowTelemetry(z, 0);
}

void DecodeGridReport(Zorp& z, const std::string& line, int g, int c, const std::string& call9) {
  // "]" + symbol + "[": the grid rides in the destination field and the symbol in the information
  // field; in the short formats the destination always carries it.
  const bool symbolForm = At(line, c + 1) == ']' && At(line, c + 3) == '[';
  const bool destForm = symbolForm || z.set.SpaceMode != 0 || z.rx.MeteorScatter;
  if (!destForm && At(line, c + 8) != ']' && At(line, c + 6) != ']') return;
  const std::string pos = DecodeGrid(z, line, destForm ? g : c);
  if (pos.empty()) return;
  std::string nl = Line80(PadTo(call9, 9) + " /" + z.stn.ZuluStamp + pos + "/" + Mid(line, c + (symbolForm ? 4 : 1)));
  if (symbolForm) SetMid(nl, 37, std::string(1, At(line, c + 2)));
  z.rx.NewLine = nl;
  z.rx.PositionReady = true;
  z.rep.TextReport = false;
  z.rx.UpdateLabel = "GdSq";
}

}  // namespace zorp
