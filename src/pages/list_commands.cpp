// The command menus of the line under the line cursor, and the JUST selection.
#include <algorithm>
#include <memory>
#include <string>

#include "base/error_trap.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/report.h"
#include "maps/map_view.h"
#include "maps/overlays.h"
#include "maps/plot.h"
#include "messaging/compose.h"
#include "pages/detail/page_parts.h"
#include "pages/hooked_station.h"
#include "pages/list_pages.h"
#include "transmit/input_menu.h"

namespace zorp {

namespace {

constexpr std::string_view kStationMenu =
    "CMDS:  Alarm, Delete, Edit, HOME, Move, Purge, Radar, Special, Track, UPlink";
constexpr std::string_view kStatusMenu = "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send";
constexpr std::string_view kJustMenu = "JUST:  All, oBjects, Digis, Icons, Mobiles, NonQTH, Onesym, Print, Spcl, WX";
constexpr int kPickedColour = 13;
constexpr int kJustColour = 15;
constexpr int kOwnObjectState = 8;

const std::string kHomeKey = std::string(1, '\0') + static_cast<char>(71);

std::string& StationLine(Zorp& z, int row) { return z.stn.Line(row); }

// The view range that suits a station's symbol: wide for the codes "d" and "q", close for the rest.
double HomeRange(char symbolCode, double range) {
  double low = 8, high = 64;
  if (symbolCode == 'd') low = 512, high = 1024;
  else if (symbolCode == 'q') low = 128, high = 512;
  return std::clamp(range, low, high);
}

void CentreOnStation(Zorp& z, int row) {
  const std::string& line = StationLine(z, row);
  double lat = 0, lon = 0;
  // A station without a position leaves the centre where it is: 0, 0 is no place to look at.
  if (ReadPosition(Mid(line, 19, 18), lat, lon)) {
    z.set.ViewLat = lat;
    z.set.ViewLon = lon;
    z.view.CursorLat = lat;
    z.view.CursorLon = lon;
  }
  z.set.ViewRange = HomeRange(At(line, 37), z.set.ViewRange);
  Redraw(z);
}

void ToggleMark(Zorp& z, int row, char mark) {
  std::string& line = StationLine(z, row);
  SetMid(line, 10, At(line, 10) == mark ? " " : std::string(1, mark));
}

// "+" (an own object, transmitted) and "*" (somebody else's) trade places; any other row is taken
// over as an own object. The own station is no object.
void ToggleUplink(Zorp& z, int row) {
  if (row <= 0) return;
  std::string& line = StationLine(z, row);
  if (At(line, 11) == '+') {
    SetMid(line, 11, "*");
    return;
  }
  SetMid(line, 11, "+");
  if (z.sched.UplinksOn) {
    z.stn.XmtState(row) = kOwnObjectState;
    z.stn.XmtTime(row) = Single(z.io.clock().Timer());
  }
}

// Deletes the rows older than row (the table is kept oldest first), oldest first.
void Purge(Zorp& z, int row) {
  std::string answer;
  AskKey(z, answer, "Are you Sure (Y)");
  if (answer != "Y") return;
  for (int k = 1; k < row && z.stn.StnCount > 0; ++k) DeleteStation(z, 999);
  z.pages.StnFirst = 0;
}

void DeleteBeacon(Zorp& z, int row) {
  StationTable& t = z.stn;
  if (row <= 0 || row > t.BeaconCount) return;
  for (int r = row; r < t.BeaconCount; ++r) t.Beacon(r) = t.Beacon(r + 1);
  t.Beacon(t.BeaconCount) = std::string(80, ' ');
  --t.BeaconCount;
  t.CurBeacon = -1;
}

// The row's position through the object editor: the position prompts, then the report completion;
// stored only when the operator confirms. An own object (or the own station) goes out again soon.
void EditPosition(Zorp& z, int row) {
  StationTable& t = z.stn;
  std::string position;
  if (!PositionEntry(z, Mid(StationLine(z, row), 19, 18), position)) return;
  std::string line = Line80(StationLine(z, row));
  const std::string table(1, At(line, 27));
  SetMid(line, 19, position);
  SetMid(line, 27, table);
  if (!EditReport(z, line)) return;
  t.CurStn = row;
  z.rx.NewLine = Line80(line);
  z.rx.PositionReady = true;
  StorePosition(z);
  const char type = At(line, 11);
  if (row == 0) {
    z.sched.PosPeriod = 5;
    z.sched.PosDue = z.io.clock().Timer();
  } else if (type == '+' || type == '_') {
    t.XmtState(row) = 5;
    t.XmtTime(row) = Single(z.io.clock().Timer());
  }
}

void GoTo(Zorp& z, int row) {
  z.stn.CurStn = row;
  z.ui.PageKey = " ";  // not "G": the map moves to the station
  GoToStation(z);
}

// The place JUST pages go to besides the screen.
class JustSink {
 public:
  JustSink(Zorp& z, const std::string& name) : z_(z), printer_(UCase(name) == "LPT1") {
    if (printer_) return;
    z.ui.FileName = name;
    Guard(z, [&] { file_ = z.io.files().Open(name, TextFile::Mode::Append); });
  }
  JustSink(const JustSink&) = delete;
  JustSink& operator=(const JustSink&) = delete;
  void Line(const std::string& text) {
    if (printer_) Guard(z_, [&] { z_.io.files().Printer(text + "\r\n"); });
    else if (file_) Guard(z_, [&] { file_->PrintLine(text); });
  }
  // Only a page written to the end is kept: a failed step leaves the file as it was.
  void Close() {
    if (file_) Guard(z_, [&] { file_->Close(); });
    file_.reset();
  }

 private:
  Zorp& z_;
  bool printer_;
  std::unique_ptr<TextFile> file_;
};

std::string FilterOfKey(const std::string& key) {
  if (key == "B") return "obj";
  if (key == "S") return "spcl";
  if (key == "D") return "DoD";
  if (key == "M") return "DoM";
  if (key == "W") return "DoW";
  if (key == "N") return "DoN";
  return {};
}

}  // namespace

void StationCommands(Zorp& z) {
  const int textRow = ListCursorRow(z);
  const int row = StationAtRow(z, textRow);
  if (row < 0) return;
  StationTable& t = z.stn;
  t.CurStn = row;
  t.HookedStn = row;
  t.SelectedStn = row;
  HookedBox(z, row);
  std::string key;
  AskKey(z, key, kStationMenu);
  bool pageRedrawn = false;
  if (key == "M") {
    Redraw(z);
  } else if (key == "H" || key == kHomeKey) {
    CentreOnStation(z, row);
  } else if (key == "P") {
    Purge(z, row);
    detail::RedrawPage(z);
    pageRedrawn = true;
  } else if (key == "E") {
    EditPosition(z, row);
  } else if (key == "U") {
    ToggleUplink(z, row);
  } else if (key == "A" || key == "S" || key == "T" || key == "R") {
    ToggleMark(z, row, key[0]);
  } else if (key == "D" && row > 0) {
    DeleteStation(z, row);
    detail::RedrawPage(z);
    pageRedrawn = true;
  }
  ShowMessage(z, "");
  if (!pageRedrawn && z.ui.ScreenPage == Page::Positions && row <= t.StnCount)
    detail::Text(z, textRow, 1, Left(StationLine(z, row), 80), kPickedColour);
}

void StatusCommands(Zorp& z) {
  if (z.ui.ScreenPage != Page::LatestStatus) return;
  const int beacon = detail::LineRowAt(z, ListCursorRow(z));
  StationTable& t = z.stn;
  if (beacon < 0 || beacon > t.BeaconCount) return;
  const std::string call = Left(t.Beacon(beacon), 9);
  FindStation(z, call);
  const int row = t.CurStn;
  if (row >= 0) {
    t.HookedStn = row;
    HookedBox(z, row);
  }
  std::string key;
  AskKey(z, key, kStatusMenu);
  if (key == "S") {
    z.msg.MsgToCall = call;  // the default addressee of the message entry
    ComposeMessage(z);
  } else if (key == "D") {
    if (beacon > 0) {
      DeleteBeacon(z, beacon);
      ShowLatestStatus(z);
    }
  } else if (key == "H" || key == kHomeKey) {
    if (row >= 0) GoTo(z, row);
  } else if (key == "A") {
    detail::ShowAllNewFor(z, call);
  } else if (key == "C") {
    if (row < 0) {
      AddStation(z, call);
      Redraw(z);
    } else {
      GoTo(z, row);
    }
  }
  ShowMessage(z, "");
}

int JustMenu(Zorp& z) {
  MapsState& m = z.maps;
  PagesState& p = z.pages;
  m.ShowAllStations = true;
  m.StationFilter.clear();
  if (z.ui.ScreenPage == Page::DigiPaths) {
    std::string search;
    double unused = 0;
    AskLine(z, search, unused, "Enter Search String");
    ShowDigiPaths(z, search);
    return 0;
  }
  p.JustOutput = "O";
  std::string key;
  for (;;) {
    AskKey(z, key, kJustMenu);
    if (key != "P") break;
    std::string name;
    double unused = 0;
    AskLine(z, name, unused, "Print to <filename> or [LPT1]");
    // The name as typed: a real path ("/...") is case-sensitive.
    p.JustOutput = name.empty() ? std::string("LPT1") : Trim(z.ui.RawLine);
  }
  std::string filter;
  if (key == "A") {
  } else if (key == "I") {
    z.ui.PageKey = "*";  // every station as a plain icon
  } else if (key == "O") {
    std::string name;
    ChooseSymbol(z, filter, name);
    if (filter.empty()) return 0;
  } else {
    filter = FilterOfKey(key);
    if (filter.empty()) return 0;  // no choice
  }
  if (!filter.empty()) {
    m.StationFilter = filter;
    m.ShowAllStations = false;
  }
  if (p.JustOutput != "O" || PositionsShown(z)) {
    JustPage(z);
    return 0;
  }
  return 1;
}

void JustPage(Zorp& z) {
  PagesState& p = z.pages;
  StationTable& t = z.stn;
  z.ui.PageKey = "J";
  OpenPage(z, Page::JustPositions);
  detail::PositionsHeader(z);
  std::unique_ptr<JustSink> sink;
  if (p.JustOutput != "O") sink = std::make_unique<JustSink>(z, p.JustOutput);
  if (p.JustNext < 0 || p.JustNext > t.StnCount) p.JustNext = 0;
  const int pageRows = std::max(1, z.ui.PageRows);
  int matches = 0;
  int row = 6;
  int i = p.JustNext;
  for (; i <= t.StnCount; ++i) {
    const std::string line = Left(StationLine(z, i), 80);
    const std::string symbol = Mid(line, 27, 1) + Mid(line, 37, 1);
    if (!z.maps.ShowAllStations && !FilterMatch(z, z.maps.StationFilter, i, symbol)) continue;
    PrintLine(z, row, line, kJustColour);
    detail::SetLineRow(z, row, i);
    ++row;
    if (sink) sink->Line(RTrim(line));
    if (++matches == pageRows) break;
  }
  if (sink) sink->Close();
  // The next page starts after the last station shown; past the end of the table it starts over.
  p.JustNext = i < t.StnCount ? i + 1 : 0;
  // To the end of the row: the filter note and the J hint under it are gone.
  detail::Text(z, 2, 3,
               PadTo(" JUST SELECTED STATIONS through page" + NumText(p.JustNext / pageRows + 1) +
                         ".  Hit JUST command again for more...",
                     78));
  detail::DrawListCursor(z);
}

}  // namespace zorp
