// The hooked station: its box and menu line, hooking the nearest, stepping and going to a station.
#include "pages/hooked_station.h"

#include <cmath>
#include <string>

#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "maps/map_drawing.h"
#include "maps/map_view.h"
#include "maps/plot.h"
#include "pages/list_pages.h"
#include "sensors/nmea_out.h"

namespace zorp {

namespace {

constexpr std::string_view kHookedMenu =
    " HOOKED:  All-bcns, Cancel, Del, Move: (Move cursr, hit INS), ENTER/unhook, Send";
constexpr std::string_view kOffScreen =
    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ";

// Row 0 is the own station and counts as valid, so the table runs from 0 to StnCount inclusive.
bool ValidRow(const Zorp& z, int row) { return row >= 0 && row <= z.stn.StnCount; }

// A row without a known position counts as lying at 0, 0.
void RowPosition(const Zorp& z, int row, double& lat, double& lon) {
  lat = 0;
  lon = 0;
  // Both values are cleared again on failure, so a partly read position cannot get through.
  if (!ReadPosition(Mid(z.stn.Line(row), 19, 18), lat, lon)) lat = lon = 0;
}

void Print(Zorp& z, int row, int col, std::string_view text) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(row, col, text, fb.Foreground(), 0);
}

std::string BeaconText(const Zorp& z, int beaconRow) {
  // The label's six characters and at most 73 of text keep the line within 79 columns.
  return " Bcn: " + Left(Mid(z.stn.Beacon(beaconRow), 18) + Spaces(61), 73);
}

}  // namespace

void HookNearest(Zorp& z) {
  StationTable& t = z.stn;
  int best = 0;
  double bestDist = 360;
  // Running downwards with a strict comparison gives a tie to the highest row, so the own station
  // wins only when it is strictly nearer.
  for (int i = t.StnCount; i >= 0; --i) {
    double lat = 0, lon = 0;
    RowPosition(z, i, lat, lon);
    // The plain sum of the differences in degrees: 0.5 of latitude and 1 of longitude make 1.5. It
    // serves for ranking and is not a distance on the ground.
    const double dist = std::abs(lat - z.view.CursorLat) + std::abs(lon - z.view.CursorLon);
    if (dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  if (best != t.HookedStn) {
    t.HookedStn = best;
    t.SelectedStn = best;
  } else {
    // Choosing the hooked station again releases it. HookedStn changes before HookedBox runs,
    // because the box takes its label and menu from it.
    t.HookedStn = -1;
    t.SelectedStn = -1;
  }
  HookedBox(z, best);
}

void HookStep(Zorp& z) {
  StationTable& t = z.stn;
  int& cursor = z.pages.CursorStn;
  const std::string& key = z.ui.KeyText;
  const bool forward = key == ">" || key == ".";
  const bool back = key == "<" || key == ",";
  // CursorStn already stands one step on, so StnCount tries cover every row but the one it left:
  // with rows 0 to 5 and a step from 2 to 3, they are 3, 4, 5, 0 and 1.
  const int tries = t.StnCount > 0 ? t.StnCount : 1;
  bool onScreen = false;
  for (int k = 0; k < tries; ++k) {
    if (cursor > t.StnCount) cursor = 0;
    if (cursor < 0) cursor = t.StnCount;
    onScreen = PlotStation(z, cursor, z.maps.StationFilter);
    // "+" and "-" stay on the row they reached: trying it again would give the same answer.
    if (onScreen || (!forward && !back) || k + 1 == tries) break;
    // May step one past either end; the wrap at the top of the next round brings it back.
    cursor += forward ? 1 : -1;
  }
  SendOwnNmea(z, cursor);
  HookedBox(z, cursor);
  // Comes after HookedBox, which writes the message row itself and would replace the note.
  if (!onScreen) ShowMessage(z, kOffScreen, 14);
}

void HookedBox(Zorp& z, int row) {
  if (!ValidRow(z, row)) return;
  const StationTable& t = z.stn;
  const std::string& line = t.Line(row);
  double lat = 0, lon = 0;
  RowPosition(z, row, lat, lon);
  // Drawing the box also moves the map cursor. A station without a position puts it at the centre
  // of the view, which GoToStation relies on.
  if (lat != 0 || lon != 0) {
    z.view.CursorLat = lat;
    z.view.CursorLon = lon;
  } else {
    z.view.CursorLat = z.set.ViewLat;
    z.view.CursorLon = z.set.ViewLon;
  }
  DrawCursor(z);

  const int rows = z.ui.ScreenRows;
  const bool hooked = row == t.HookedStn;
  // The whole row, so nothing of the box of another row stays behind (the own station has no
  // path or hours).
  Print(z, rows - 3, 1, PadTo(std::string(hooked ? " Hooked " : " Cursr@ ") + Left(line, 9) + Spaces(36), 80));
  Print(z, rows - 2, 1, " Pos:" + Left(Mid(line, 10) + Spaces(59), 74));
  // The result comes back in CurBeacon; a negative value means no status text, and the row is
  // blanked.
  FindBeacon(z, Left(line, 9));
  const int beacon = z.stn.CurBeacon;
  Print(z, rows - 1, 1, beacon >= 0 ? BeaconText(z, beacon) : Spaces(80));
  if (row > 0) {
    const std::string& path = t.Path(row);
    const int p = Instr(path, ">");
    // The path fills columns 18 to 53. The hours behind it take 8 characters of label and 6 cells
    // of 3, ending at column 79.
    Print(z, rows - 3, 18, p > 0 ? PadTo(Mid(path, p, 36), 36) : Spaces(36));
    // The path record's first character goes into the blank between the label and the call at
    // column 9.
    Print(z, rows - 3, 8, PadTo(Left(path, 1), 1));
    Print(z, rows - 3, 54, " Heard: " + HourCells(z, row, 6));
  }
  ShowMessage(z, hooked ? kHookedMenu : std::string_view(), hooked ? 14 : 0);
  if (MapShown(z)) RangeRings(z, false);
}

void HookedBeaconLine(Zorp& z, int beaconRow) {
  // Tested against the list's real size as well as the count, since either may be the smaller.
  if (beaconRow < 0 || beaconRow > z.stn.BeaconCount || beaconRow >= static_cast<int>(z.stn.BeaconList.size())) return;
  Print(z, z.ui.ScreenRows - 1, 1, BeaconText(z, beaconRow));
}

void GoToStation(Zorp& z) {
  StationTable& t = z.stn;
  if (t.CurStn < 0 || t.CurStn > t.StnCount) return;
  t.HookedStn = t.CurStn;
  HookedBox(z, t.CurStn);
  DrawCursor(z);
  if (z.ui.PageKey != "G") {
    // HookedBox has just set the cursor, so this centres on the station, or leaves the view alone
    // when its position is unknown.
    z.set.ViewLat = z.view.CursorLat;
    z.set.ViewLon = z.view.CursorLon;
    Redraw(z);
  }
  // Hook and box are set once more so that they hold whatever Redraw did.
  t.HookedStn = t.CurStn;
  HookedBox(z, t.CurStn);
}

}  // namespace zorp
