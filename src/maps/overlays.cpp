// Overlay, mile-marker and call-area files drawn on the map, the traffic plot and the DF plots.
#include "maps/overlays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "base/error_trap.h"
#include "base/file_names.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/map_drawing.h"
#include "maps/map_files.h"
#include "maps/map_list.h"
#include "maps/map_view.h"
#include "maps/plot.h"

namespace zorp {

namespace {

int Round(double v) { return ClampToInt(RoundEven(v)); }

// phg turns on PlotStation's range circles while the file is drawn. Above a view range of
// labelLimit the call labels are left out: with "ATV" a range of 256 still has them and 512 does
// not.
struct OverlayChoice {
  char key;
  const char* file;
  bool phg;
  double labelLimit;
};

constexpr std::array<OverlayChoice, 10> kOverlays{{
    {'A', "ATV", true, 256},
    {'D', "DIGIS", true, 256},
    {'F', "FREQS", true, 1024},
    {'G', "GATES", false, 512},
    {'N', "NWSPOSNS", false, 128},
    {'R', "RSHACKS", false, 128},
    {'S', "STORES", false, 128},
    {'W', "WRECKS", false, 128},
    {'Z', "ZIPS", false, 128},
    {'O', "", false, 128},
}};

constexpr int kMileMarkColour = 14;
constexpr int kBearingColour = 14;
constexpr int kFadeColour = 13;
constexpr int kTrafficColour = 10;
constexpr int kCallAreaColour = 11;

// Opens a system file through the error trap; null when it is missing or unreadable.
std::unique_ptr<TextFile> OpenInput(Zorp& z, const std::string& name) {
  std::unique_ptr<TextFile> f;
  // This must outlive the Guard call below, because the open takes its name from z.ui.FileName and
  // not from the parameter.
  const OpeningFile naming(z, name);
  if (!Guard(z, [&] { f = z.io.files().Open(z.ui.FileName, TextFile::Mode::Input); })) return nullptr;
  return f;
}

// One comma-separated record of n items. A file that ends in the middle of a record, or whose
// items cannot be read, gives false: the record is dropped and reading stops.
bool ReadRecord(TextFile& f, size_t n, std::vector<std::string>& items) {
  // After a false result items may hold part of a record, so the caller must not use it. The end
  // of the file is tested before each item: five items left for a record of six give false.
  items.clear();
  try {
    while (items.size() < n) {
      if (f.Eof()) return false;
      items.push_back(f.InputItem());
    }
  } catch (const TrapError&) {
    return false;
  }
  return true;
}

// The records of a comma-separated data file up to the one named "END" (or the end of the file).
template <typename Each>
void ForEachRecord(Zorp& z, const std::string& name, size_t n, Each each) {
  std::unique_ptr<TextFile> f = OpenInput(z, name);
  if (!f) return;
  std::vector<std::string> items;
  while (ReadRecord(*f, n, items)) {
    // The test needs a whole record. An END at the very end of the file with too few items after
    // it stops the loop too, because ReadRecord then fails.
    if (UCase(Trim(items[0])) == "END") break;
    each(items);
  }
  f->Close();
}

// MileMark holds a latitude when MileMarkNS is set and a longitude otherwise. A north-south road
// is therefore crossed by a horizontal line, and any other road by a vertical one.
void DrawMileMark(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  if (z.maps.MileMarkNS) {
    const int y = Pix(YOf(z, z.maps.MileMark));
    fb.Line(0, y, 639, y, kMileMarkColour);
  } else {
    const int x = Pix(XOf(z, z.maps.MileMark));
    fb.Line(x, 0, x, Pix(349 * z.view.VScale), kMileMarkColour);
  }
}

// The DF strength plot: the signal-strength circles of the "DFS" reports, weakest signals largest.
void DfsPlot(Zorp& z, int heard) {
  z.maps.PhgMode = 2;
  const int first = heard == 1 ? 1 : 0, last = heard == 1 ? 9 : 0;
  for (int s = first; s <= last; ++s) {
    for (int row = 1; row <= z.stn.StnCount && row < z.stn.LineRows(); ++row) {
      const std::string& line = z.stn.Line(row);
      if (Mid(line, 38, 3) == "DFS" && At(line, 41) == static_cast<char>('0' + s)) {
        PlotStation(z, row, z.maps.StationFilter);
      }
    }
  }
  z.maps.PhgMode = 3;
}

// Lines across the map halfway between pairs of signal-fade reports of the same hunt: the
// transmitter lies on the side of the line where the signal was still heard.
void FadePlot(Zorp& z) {
  const StationTable& t = z.stn;
  const int count = std::min(t.StnCount, t.LineRows() - 1);
  const double cosLat = z.view.CosLat != 0 ? z.view.CosLat : 1;
  Framebuffer& fb = z.io.screen();
  for (int i = 1; i < count; ++i) {
    const std::string& a = t.Line(i);
    if (At(a, 1) != '(' || At(a, 5) != ')') continue;
    for (int j = i + 1; j <= count; ++j) {
      const std::string& b = t.Line(j);
      if (Left(b, 6) != Left(a, 6)) continue;
      double lat = 0, lon = 0;
      StationPosition(a, lat, lon);
      const double xi = XOf(z, lon), yi = YOf(z, lat);
      StationPosition(b, lat, lon);
      const double xj = XOf(z, lon), yj = YOf(z, lat);
      double dx = xj - xi;
      if (dx == 0) dx = 0.001;
      const double dy = yj - yi;
      const double mx = xi + dx / 2, my = yi + dy / 2;
      const double theta = std::atan(dy / (dx * cosLat)) - 1.5707;
      const double ox = std::cos(theta) * 200 / cosLat, oy = std::sin(theta) * 200;
      fb.Line(Pix(mx - ox), Pix(my - oy), Pix(mx + ox), Pix(my + oy), kFadeColour);
    }
  }
}

}  // namespace

void OverlaysOff(Zorp& z) {
  z.maps.DfPlotOn = false;
  z.maps.PhgMode = 0;
  z.maps.MileMarkShown = false;
}

void DrawOverlays(Zorp& z) {
  if (z.maps.MileMarkShown) DrawMileMark(z);
}

void DrawDfPlots(Zorp& z) {
  if (z.maps.DfPlotOn) DfsPlot(z, z.maps.DfHeard);
}

int OverlaysMenu(Zorp& z) {
  std::string key;
  AskKey(z, key, "OVERLAYS:  ATV, Digis, Freqs, Gates, NWS, Other, RShcks, Stores, Wrecks, Zips");
  const auto it = std::find_if(kOverlays.begin(), kOverlays.end(),
                               [&](const OverlayChoice& c) { return key.size() == 1 && key[0] == c.key; });
  if (it == kOverlays.end()) return mapaction::None;
  MapsState& m = z.maps;
  std::string name = it->file;
  if (it->key == 'O') {
    const int row = z.ui.ScreenRows - 1;
    z.io.screen().TextAt(row, 1, PadTo("Do FILES-DOS then DIR POS for list", 80), 14);
    std::string answer;
    double unused = 0;
    AskLine(z, answer, unused, "Enter Other filename [" + m.LastOverlay + "]");
    if (!answer.empty()) m.LastOverlay = Trim(z.ui.RawLine);
    name = m.LastOverlay;
    if (name.empty()) return mapaction::None;
  }
  if (it->phg) m.PhgMode = -1;

  std::unique_ptr<TextFile> f = OpenInput(z, CompleteFileName(name, "POS", "POS", MapNames));
  if (!f) {
    m.PhgMode = 0;
    return mapaction::None;
  }
  std::string mode;
  AskKey(z, mode, "[A] Add to p-list or Onetime-Overlay [O]");
  if (z.set.ViewRange > it->labelLimit) m.ShowCalls = false;

  StationTable& t = z.stn;
  bool scratchUsed = false;
  try {
    while (!f->Eof()) {
      const std::string text = f->LineInput();
      if (At(text, 1) == '*') {
        ShowPromptNotice(z, text);
        continue;
      }
      const int bang = Instr(text, "!");
      if (bang == 0) continue;
      const int r = t.StnCount + 1;
      if (r >= t.LineRows()) break;
      // Column 10 stays blank: it is the mark column, and a name longer than 9 characters must not
      // turn the point into a special station.
      std::string line = PadTo(Left(PadTo(Left(text, bang - 1), 9), 9) + " *" + t.ZuluStamp + Mid(text, bang + 1), 80);
      line = Left(line, 80);
      t.Line(r) = line;
      const bool shown = PlotStation(z, r, m.StationFilter);
      if (mode == "A" && shown && r < t.Capacity()) {
        t.StnCount = r;
      } else {
        scratchUsed = true;
      }
    }
  } catch (const TrapError&) {
    // A file cut short mid-line: the points read so far stay.
  }
  f->Close();
  // A one-time point leaves nothing behind in the table.
  if (scratchUsed && t.StnCount + 1 < t.LineRows()) {
    t.Line(t.StnCount + 1) = std::string(80, ' ');
  }
  t.Reindex();
  m.PhgMode = 0;
  m.ShowCalls = true;
  return mapaction::None;
}

int MileMarkerFinder(Zorp& z) {
  std::string highway, answer;
  double unused = 0, mile = 0;
  AskLine(z, highway, unused, "Interstate");
  highway = Trim(highway);
  if (highway.empty()) return mapaction::None;
  AskLine(z, answer, mile, "MileMarker");
  if (answer.empty()) return mapaction::None;

  bool found = false, ns = false;
  double value = 0;
  ForEachRecord(z, "SYSTEM\\MILEMARK.DAT", 6, [&](const std::vector<std::string>& r) {
    if (UCase(Trim(r[0])) != highway) return;
    const double m1 = Val(r[2]), c1 = Val(r[3]), m2 = Val(r[4]), c2 = Val(r[5]);
    // A later matching record replaces an earlier one, so with records in rising order the last
    // segment that starts below the wanted mile decides. A mile equal to a segment's start does
    // not use that segment.
    if (!(m1 < mile) || m2 == m1) return;  // equal mile numbers give no slope to follow
    // Straight-line interpolation, measured back from the segment's far end. Mile 15 between mile
    // 10 at 40 degrees and mile 30 at 41 degrees gives 41 - 15 * 1 / 20 = 40.25.
    value = c2 - (m2 - mile) * (c2 - c1) / (m2 - m1);
    ns = UCase(Trim(r[1])) == "NS";
    found = true;
  });
  // Without a match an earlier mark stays as it was.
  if (!found) return mapaction::None;
  z.maps.MileMarkShown = true;
  z.maps.MileMarkNS = ns;
  z.maps.MileMark = value;
  DrawMileMark(z);
  return mapaction::None;
}

int CallAreaLabels(Zorp& z) {
  const double h = z.view.CellHeight;
  Framebuffer& fb = z.io.screen();
  ForEachRecord(z, "SYSTEM\\DXcalls.dat", 3, [&](const std::vector<std::string>& r) {
    const double x = XOf(z, Val(r[2])), y = YOf(z, Val(r[1]));
    // XOf and YOf give +-20000 for places far outside the view, and this test drops those too.
    if (!(h < y && y < 349 * z.view.VScale && 8 < x && x < 616)) return;
    // The label is cut so that it ends before the right edge: at x = 600 two characters remain,
    // printed from column 78.
    const std::string label = Left(RTrim(r[0]), std::max(0, Round((616 - x) / 8)));
    const int row = Round(y / h), col = Round(x / 8 + 3);
    if (!label.empty() && row >= 1 && row <= fb.Rows() && col >= 1 && col <= 80) {
      fb.TextAt(row, col, label, kCallAreaColour);
    }
  });
  return mapaction::None;
}

int DfPlotsMenu(Zorp& z) {
  std::string key;
  AskKey(z, key, "DF PLOTS:  Fadeplot, Omni, Heard, Notheard");
  if (key == "F") {
    // The fade lines are not stored, so no redraw is asked for: it would lose them.
    FadePlot(z);
    return mapaction::None;
  }
  if (key.empty()) return mapaction::None;
  // Other keys keep the DfHeard set last. The circles themselves are drawn by DrawDfPlots during
  // the redraw requested below.
  if (key == "H") z.maps.DfHeard = 1;
  else if (key == "N") z.maps.DfHeard = 0;
  z.maps.DfPlotOn = true;
  return mapaction::Redraw;
}

void DfBearingLine(Zorp& z, int row, double x, double y) {
  if (!z.maps.ShowHeadings || row < 0 || row >= z.stn.LineRows()) return;
  const std::string& line = z.stn.Line(row);
  const double bearing = Val(Mid(line, 46, 3)), nrq = Val(Mid(line, 50, 3));
  if (!(bearing > 0) || !(nrq >= 1)) return;
  const int r = static_cast<int>(nrq / 10) % 10;
  const double miles = std::min(std::pow(2.0, r), 8 * z.set.ViewRange);
  double lat = 0, lon = 0, endLat = 0, endLon = 0;
  StationPosition(line, lat, lon);
  PointAtBearing(z, lat, lon, bearing, miles, endLat, endLon);
  const Pixel end = ScreenPoint(z, endLat, endLon);
  z.io.screen().Line(Pix(x), Pix(y), Pix(end.x), Pix(end.y), kBearingColour);
}

int DfStrengthColour(Zorp& z, int row) {
  static constexpr std::array<int, 10> kColours{8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
  if (row < 0 || row >= z.stn.LineRows()) return 8;
  const char s = At(z.stn.Line(row), 41);
  return s >= '0' && s <= '9' ? kColours[static_cast<size_t>(s - '0')] : 8;
}

int TrafficPlot(Zorp& z) {
  const StationTable& t = z.stn;
  const int count = std::min(t.StnCount, t.LineRows() - 1);
  for (const std::string& traffic : z.msg.TrafList) {
    if (RTrim(traffic).empty()) continue;
    const int p = std::max(Instr(traffic, ">") - 1, 3);
    const std::string sender = Left(traffic, p);
    // The addressee's characters as filed; a short call leaves blanks that no station line has
    // before its first blank, so they are not compared.
    const std::string addressee = RTrim(Mid(traffic, p + 2, std::max(0, 10 - p)));
    if (RTrim(sender).empty() || addressee.empty()) continue;
    const int n = static_cast<int>(addressee.size());
    int from = -1, to = -1;
    for (int row = 1; row <= count; ++row) {
      const std::string& line = t.Line(row);
      if (Left(line, p) == sender) from = row;
      const int blank = Instr(line, " ");
      const int end = blank > 0 ? blank : static_cast<int>(line.size()) + 1;
      const int start = std::max(1, end - n);
      if (Mid(line, start, end - start) == addressee) to = row;
    }
    if (from < 0 || to < 0) continue;
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    StationPosition(t.Line(from), lat1, lon1);
    StationPosition(t.Line(to), lat2, lon2);
    if (lat1 == 0 || lon1 == 0 || lat2 == 0 || lon2 == 0) continue;  // an end without a position
    z.io.screen().Line(Pix(XOf(z, lon1)), Pix(YOf(z, lat1)), Pix(XOf(z, lon2)), Pix(YOf(z, lat2)), kTrafficColour);
  }
  return mapaction::None;
}

}  // namespace zorp
