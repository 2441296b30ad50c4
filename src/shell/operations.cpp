// The OPERATIONS menu: finding a call or a locator, the terminal, fitting the view to all stations.
#include "shell/operations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/page_table.h"
#include "base/prompts.h"
#include "base/screen_layout.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/positions.h"
#include "maps/map_drawing.h"
#include "maps/map_view.h"
#include "pages/hooked_station.h"
#include "pages/list_pages.h"
#include "pages/status_lines.h"
#include "storage/replay.h"
#include "transmit/paths.h"
#include "transmit/terminal.h"

namespace zorp {

namespace {

// The last row 1..count whose first LEN(text) characters, in capitals, are the text; -1 when none.
template <class Get>
int LastMatch(int rows, int count, const std::string& text, Get row) {
  int found = -1;
  // There is no early exit, so the last match wins. Row 0 is not searched, and i < rows keeps a
  // count larger than the list from reading past its end. Only the row is raised to capitals, so
  // the text must already be in them.
  for (int i = 1; i <= count && i < rows; ++i)
    if (UCase(Left(row(i), static_cast<int>(text.size()))) == text) found = i;
  return found;
}

// Integer division rounds down to the first row of the page: row 37 with 16 rows a page gives 37 /
// 16 * 16 = 32. A page size of 0 gives 0 instead of a division by zero.
int WindowStart(int row, int pageRows) { return pageRows > 0 ? row / pageRows * pageRows : 0; }

void FindCall(Zorp& z, int& choice, int& row) {
  UiState& ui = z.ui;
  StationTable& t = z.stn;
  const int beacon = LastMatch(static_cast<int>(t.BeaconList.size()), t.BeaconCount, ui.LastFind,
                               [&t](int i) -> const std::string& { return t.Beacon(i); });
  // CurStn is overwritten even when no line matches: it is then -1, and the earlier station is no
  // longer current.
  t.CurStn = LastMatch(t.LineRows(), t.StnCount, ui.LastFind, [&t](int i) -> const std::string& { return t.Line(i); });
  if (!MapShown(z)) {
    // When both lists match, the station wins on a page that lists stations and the beacon on
    // other pages. A station without a beacon is shown from either.
    if (t.CurStn >= 0 && (RowOf(ui.ScreenPage).lines == PageLines::Stations || beacon < 0)) {
      z.pages.StnFirst = WindowStart(t.CurStn, ui.PageRows);
      row = t.CurStn - z.pages.StnFirst + 5;
      const Page page = ui.ScreenPage;
      choice = page == Page::Heard ? find::Heard : page == Page::DigiPaths ? find::DigiPaths : find::Positions;
    } else if (beacon >= 0) {
      z.pages.BeaconFirst = WindowStart(beacon, ui.PageRows);
      row = beacon - z.pages.BeaconFirst + 5;
      choice = find::LatestStatus;
    }
    return;
  }
  if (t.CurStn >= 0) {
    choice = find::MapOnStation;
    ui.PageKey = " ";
  } else if (beacon >= 0) {
    // ShowFound draws nothing for StatusOnly; the two lines written here are the whole answer, and
    // the map stays.
    choice = find::StatusOnly;
    Framebuffer& fb = z.io.screen();
    fb.TextAt(ui.ScreenRows - 3, 1, " CALL:  " + Left(t.Beacon(beacon), 9) + Spaces(24), fb.Foreground(), 0);
    HookedBeaconLine(z, beacon);
  }
}

void FindLocator(Zorp& z, int& choice) {
  // The decoder reads a bracketed window: the closing bracket marks a four-character square.
  const std::string position = DecodeGrid(z, z.ui.LastFind + "]", 0);
  double lat = 0, lon = 0;
  if (position.empty() || !ReadPosition(position, lat, lon)) return;
  // The view changes only once the locator has been both decoded and read. A bad one returns
  // above, with choice still NotFound and the old view kept.
  z.set.ViewLat = lat;
  z.set.ViewLon = lon;
  z.set.ViewRange = LocatorRange(z.set.ViewRange);
  choice = find::MapAtGrid;
}

void ShowFound(Zorp& z, int choice, int row) {
  switch (choice) {
    case find::LatestStatus: ShowLatestStatus(z); break;
    case find::Heard: ShowHeard(z); break;
    case find::DigiPaths: ShowDigiPaths(z, ""); break;
    case find::Positions: ShowPositions(z); break;
    case find::MapOnStation: GoToStation(z); break;
    case find::MapAtGrid:
      Redraw(z);
      LocatorGrid(z, true);
      break;
    default: return;
  }
  // This relies on the four list pages having consecutive numbers in find, from LatestStatus to
  // Positions.
  if (choice >= find::LatestStatus && choice <= find::Positions) {
    // The page opens on the line found, with that line's command menu.
    ListCursorTo(z, row);
    if (choice == find::LatestStatus) StatusCommands(z);
    else StationCommands(z);
  }
}

void Terminal(Zorp& z, std::string& key) {
  // The reply replaces the menu key in the caller's variable, so the tests that close
  // OperationsMenu see the reply.
  AskKey(z, key, "GPS, WX, DF or TNC port");
  if (!z.set.Locked) {
    if (key == "T" || key.empty()) TncTerminal(z, key, "Entering CMD: mode...");
    else if ((key == "G" && z.set.GpsSource != 0) || (key == "D" && z.set.DfPortMode != 0))
      TncTerminal(z, key, "Entering HSP: mode...");
    else DeviceTerminal(z, key);
  }
  ScreenLayout(z, z.ui.QueuedKey);
}

}  // namespace

double LocatorRange(double range) {
  // Both limits pass unchanged: 127 becomes 64, but 128 stays 128 and 512 stays 512.
  if (range < 128) return 64;
  if (range > 512) return 512;
  return range;
}

void OperationsMenu(Zorp& z) {
  std::string key;
  AskKey(z, key, OperationsMenuLine);
  if (key == "A") {
    const int alarm = z.loop.AlarmStn;
    // The alarm's row may lie beyond the present count, so it is checked before its line is
    // touched; the alarm itself is cleared either way.
    if (alarm >= 0 && alarm <= z.stn.StnCount) SetMid(z.stn.Line(alarm), 10, " ");
    if (alarm >= 0) z.loop.AlarmStn = -1;
  } else if (key == "F") {
    // "G" first: Find replaces it by " " when the map is to be re-centred on the station found.
    z.ui.PageKey = "G";
    int choice = 0, row = 4;
    FindCommand(z, choice, row);
    ShowFound(z, choice, row);
  } else if (key == "D") {
    EditPaths(z, key);
  } else if (key == "P" || key == "Q") {
    ShowPromptNotice(z, "Ping/Query now in XMT menu");
  } else if (key == "R") {
    ReplayTrackMemory(z);
  } else if (key == "U") {
    // Unproto takes the same way as a typed "E", through SetUnproto below.
    key = "E";
  } else if (key == "C") {
    Terminal(z, key);
  }
  if (key != "F") {
    if (key == "E") SetUnproto(z);
    else if (key != "P" && key != "Q") StatusLines(z);  // the notice on the status row stays readable
  }
  ShowMessage(z, "");
}

void FindCommand(Zorp& z, int& choice, int& row) {
  UiState& ui = z.ui;
  std::string reply;
  double unused = 0;
  AskLine(z, reply, unused, "Enter CALLSIGN or [GridSquare if other than [" + ui.LastFind + "]");
  // An empty reply keeps the last search text, so Enter alone repeats the search.
  if (!reply.empty()) ui.LastFind = reply;
  choice = find::NotFound;
  // An empty search text would match every row: it finds nothing.
  if (ui.LastFind.starts_with("[")) FindLocator(z, choice);
  else if (!ui.LastFind.empty()) FindCall(z, choice, row);
  if (row < 4 || row > ui.ScreenRows - 2) row = 4;
  if (choice == find::NotFound) ShowPromptNotice(z, "STATION " + ui.LastFind + " NOT FOUND!\a");
}

std::optional<FitResult> FitPositions(const std::vector<std::pair<double, double>>& positions) {
  // The limits start inverted, so the first position counted sets all four.
  double latLo = 90, latHi = -90, lonLo = 180, lonHi = -180;
  bool any = false;
  for (const auto& [lat, lon] : positions) {
    if (lat == 0 || lon == 0) continue;
    any = true;
    latLo = std::min(latLo, lat);
    latHi = std::max(latHi, lat);
    lonLo = std::min(lonLo, lon);
    lonHi = std::max(lonHi, lon);
  }
  if (!any) return std::nullopt;
  const double dLat = (latHi - latLo) / 2;
  const double dLon = (lonHi - lonLo) / 2;
  // The wider half-span decides. Latitudes 40 to 42 and longitudes -80 to -74 give halves 1 and 3;
  // 1.3 < 3, so s = 3 * 36 + 1 = 109. The + 1 keeps the logarithm defined when all positions
  // coincide.
  const double s = dLat * 1.3 < dLon ? dLon * 36 + 1 : dLat * 60 + 1;
  FitResult fit;
  // The next power of two above s: 109 gives 2^(6 + 1) = 128, and a single position, with s = 1,
  // gives 2.
  fit.range = std::pow(2.0, std::floor(std::log(s) / std::log(2.0)) + 1);
  fit.lat = latLo + dLat;
  fit.lon = lonLo + dLon;
  return fit;
}

void FitAllStations(Zorp& z, double& lat, double& lon, double& range) {
  const StationTable& t = z.stn;
  if (t.StnCount < 2) return;
  std::vector<std::pair<double, double>> positions;
  for (int i = 0; i <= t.StnCount; ++i) {
    double la = 0, lo = 0;
    // The position is the 18 characters from column 19. Rows where it cannot be read are left out
    // here, and those with a zero coordinate in FitPositions.
    if (ReadPosition(Mid(t.Line(i), 19, 18), la, lo)) positions.emplace_back(la, lo);
  }
  // Held stations without any position leave the view as it is.
  if (const auto fit = FitPositions(positions)) {
    lat = fit->lat;
    lon = fit->lon;
    range = fit->range;
  }
}

}  // namespace zorp
