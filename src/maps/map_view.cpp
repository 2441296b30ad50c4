// The projection between positions and pixels, the full redraw and legend, zoom keys, the cursor.
#include "maps/map_view.h"

#include <algorithm>
#include <cmath>

#include "base/page_table.h"
#include "base/position_text.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "maps/map_drawing.h"
#include "maps/map_files.h"
#include "maps/map_list.h"
#include "maps/overlays.h"
#include "maps/plot.h"
#include "maps/station_plots.h"
#include "pages/hooked_station.h"
#include "sensors/nmea_out.h"

namespace zorp {

namespace {

// Well outside the 640-pixel screen, and above the 10000 limit by which DrawCursor recognises a
// far position.
constexpr double kFar = 20000;  // where anything more than twice the range away lands

int Cell(double v) { return static_cast<int>(RoundEven(v)); }

void Text(Zorp& z, int row, int col, std::string_view text) {
  Framebuffer& fb = z.io.screen();
  // Callers compute rows and columns from scales, so a start position off the screen is dropped
  // here instead of being checked at each call.
  if (row >= 1 && row <= fb.Rows() && col >= 1 && col <= 80) fb.TextAt(row, col, text, fb.Foreground(), 0);
}

void QthPrompt(Zorp& z) {
  const int rows = z.ui.ScreenRows;
  Text(z, 3, 52, "Move cursor to your QTH with");
  Text(z, 4, 52, "(shft)arrows, NumLok off and");
  Text(z, 5, 52, "(ctrl)PgDn. Then press I M P");
  Text(z, rows - 6, 65, "Use F1 for HELP");
  if (z.maps.ListIsDefault) {
    Text(z, rows - 5, 3, "Using MAPLIST." + z.set.MapListName);
    Text(z, rows - 4, 3, "use MCC to change");
  }
}

// Both redraws run through here. The range is clamped after the map is loaded because its lower
// limit depends on the scale of the current slot, and stations go on after the vectors and labels
// so that they lie on top.
void DrawView(Zorp& z, bool select) {
  z.view.CosLat = std::cos(z.set.ViewLat / 57.296);
  if (select && z.view.MapLock == -1) SelectMap(z);
  EnsureMapLoaded(z);
  ClampRange(z);
  // A map drawn while the screen dozes keeps the dozing mode; once dozing has ended the map is the
  // page on screen again, whatever the last key while dozing left behind.
  if (!z.ui.ScreenOff) z.ui.ScreenPage = Page::Map;

  DrawMapVectors(z);
  DrawMapLabels(z);
  DrawOverlays(z);
  RangeRings(z, false);
  MapBorders(z, 0);
  if (z.set.MapAutoMode != 2) {
    CapGridDraw(z, z.maps.MapList[static_cast<size_t>(std::clamp(z.view.MapIndex, 0, MapListCapacity))].MapSize);
  }
  DrawDfPlots(z);
  // Stations are skipped when a key waits, so repeated zooming stays quick. The key remains queued
  // for the command loop.
  if (!MapKeyWaiting(z)) PlotAllStations(z);

  if (z.stn.HookedStn >= 0) HookedBox(z, z.stn.HookedStn);
  if (z.view.AskForQTH) QthPrompt(z);
  if (!z.maps.ShowAllStations) FilterNotice(z);

  RangeLegend(z);
  // The cursor returns to the centre after each draw, and the pointer is placed there too so that
  // both agree.
  z.view.CursorLat = z.set.ViewLat;
  z.view.CursorLon = z.set.ViewLon;
  DrawCursor(z);
  if (z.loop.MousePresent) z.io.pointer().Place(320, static_cast<int>(z.view.YCentre));
  if (z.set.ViewRange < 128 && !z.view.RegionHint.empty()) Text(z, z.ui.ScreenRows - 1, 2, z.view.RegionHint);
}

// Zero marks a code that is not a zoom key. Home gives 1, which keeps the range but still
// recentres the map on the cursor.
double ZoomFactor(int scanCode) {
  switch (scanCode) {
    case zoomkey::PgUp: return 2;
    case zoomkey::PgDn: return 0.5;
    case zoomkey::CtrlPgUp: return 8;
    // The QTH prompt names Ctrl-PgDn for the closest zoom; 86 does the same.
    case zoomkey::CtrlPgDn:
    case zoomkey::Eighth: return 0.125;
    case zoomkey::Home: return 1;
    default: return 0;
  }
}

// Range and label level change by the same factor, so labels keep their relation to the zoom. The
// hint is updated before the redraw because DrawView prints it.
void Zoom(Zorp& z, double factor) {
  z.set.ViewRange *= factor;
  z.view.LabelLevel *= factor;
  z.set.ViewLat = z.view.CursorLat;
  z.set.ViewLon = z.view.CursorLon;
  UpdateRegionHint(z);
  Redraw(z);
}

}  // namespace

// InKey takes the key away from the keyboard, so it must be stored or it would be lost. The queue
// is tested first so that a second key cannot overwrite a waiting one.
bool MapKeyWaiting(Zorp& z) {
  if (!z.ui.QueuedKey.empty()) return true;
  std::string key = z.io.keys().InKey();
  if (key.empty()) return false;
  z.ui.QueuedKey = key;  // kept for the command loop
  return true;
}

// VScale must be set before the row scale, cell height and ViewScales, which use it. On a 200-line
// screen with 25 rows, a cell is 14 * 4/7 = 8 pixels high.
void SetupScreenGeometry(Zorp& z) {
  ViewState& v = z.view;
  const bool short200 = z.io.screen().Height() == 200;
  v.VScale = short200 ? 4.0 / 7.0 : 1.0;
  v.RowScale = v.VScale;
  v.YCentre = short200 ? 100 : 175;
  v.CellHeight = (z.ui.ScreenRows > 25 ? 8 : 14) * v.RowScale;
  ViewScales(z);
}

void ViewScales(Zorp& z) {
  ViewState& v = z.view;
  // A zero or negative range would break the division below, so the widest range stands in. At
  // range 64 a degree of latitude is 10000 / 64 = 156.25 pixels before VScale.
  const double range = z.set.ViewRange > 0 ? z.set.ViewRange : 8192;
  v.PixPerDeg = 10000 / range;
  v.XAspect = 1.3714 * v.CosLat;
  v.VPixPerDeg = v.PixPerDeg * v.VScale;
}

// Longitude is west positive, so a smaller longitude lands further right. At range 64 with CosLat
// 0.8, one degree east of the centre gives 156.25 * 1.3714 * 0.8 + 320, about 491.
double XOf(const Zorp& z, double lon) {
  const double d = z.set.ViewLon - lon;
  if (d / z.set.ViewRange > 2) return kFar;
  if (d / z.set.ViewRange < -2) return -kFar;
  return d * z.view.PixPerDeg * z.view.XAspect + 320;
}

double YOf(const Zorp& z, double lat) {
  const double d = z.set.ViewLat - lat;
  if (d / z.set.ViewRange > 2) return kFar;
  if (d / z.set.ViewRange < -2) return -kFar;
  return d * z.view.PixPerDeg * z.view.VScale + z.view.YCentre;
}

// Undoes XOf for pixels that were not replaced by the far value. ViewScales must have run, since
// its scales are the divisor.
double LonOfX(const Zorp& z, double x) { return z.set.ViewLon - (x - 320) / (z.view.PixPerDeg * z.view.XAspect); }
double LatOfY(const Zorp& z, double y) {
  return z.set.ViewLat - (y - z.view.YCentre) / (z.view.PixPerDeg * z.view.VScale);
}

Pixel Tilt(const Zorp& z, double x, double y) {
  const double r = z.view.RowScale, yc = z.view.YCentre;
  // The cap keeps the divisor below positive: 700 - 360 = 340 on a tall display and 400 - 360 = 40
  // on a 200-line one.
  y = std::min(y, 360.0);
  // On a 350-line display y = 350 stays at 350 and y = 0 moves down to 262.5. The bottom edge
  // keeps its full width, while the top edge shrinks to x = 160 to 480.
  const double ty = (700 * r * 350 * r / 4) / (700 * r - y) + yc;
  return {640 - ty * (320 / yc) + (ty - yc) * x / yc, ty};
}

Pixel ScreenPoint(const Zorp& z, double lat, double lon) {
  const double x = XOf(z, lon), y = YOf(z, lat);
  return z.view.TiltView ? Tilt(z, x, y) : Pixel{x, y};
}

void ClampRange(Zorp& z) {
  double& range = z.set.ViewRange;
  if (!(range <= 8192)) range = 8192;  // also a range that is not a number
  const int slot = z.maps.CurSlot;
  const double scale = slot >= 0 && slot <= 2 ? z.maps.Slots[static_cast<size_t>(slot)].SlotScale : 0;
  // Ranges under 0.125 need a loaded map with a scale of 2400 or more; without a valid slot the
  // scale counts as 0. Zero and negative ranges are raised as well, so XOf and YOf can divide by
  // the result.
  if (range < 0.125 && scale < 2400) range = 0.125;
  if (range < 0.03125) range = 0.03125;
}

void DrawCursor(Zorp& z) {
  ViewState& v = z.view;
  if (z.ui.ScreenOff) return;
  // Hooking a station on a list page moves the cursor too, but its mark and position text belong to
  // the map: drawn over a page they would overwrite its lines.
  if (!MapShown(z)) return;
  if (v.CursorRow > 0) Text(z, v.CursorRow, v.CursorCol, " ");
  // Row 0 means no mark is on screen. Clearing it here stops the next call from blanking a cell
  // when the cursor has moved out of view.
  v.CursorRow = v.CursorCol = 0;
  double x = XOf(z, v.CursorLon), y = YOf(z, v.CursorLat);
  // Far positions become -50, which in the flat view fails both the pixel and the cell test below.
  if (std::fabs(x) > 10000) x = -50;
  if (std::fabs(y) > 10000) y = -50;
  if (v.TiltView) {
    const Pixel p = Tilt(z, x, y);
    x = p.x;
    y = p.y;
  }
  v.CursorX = x;
  v.CursorY = y;
  v.CursorPixelValid = x >= 0 && x < 640 && y >= 0 && y < z.io.screen().Height();
  const int row = Cell(y / v.CellHeight), col = Cell(x / 8);
  if (col >= 1 && col <= 80 && row >= 1 && row <= z.ui.ScreenRows) {
    Text(z, row, col, "*");
    v.CursorRow = row;
    v.CursorCol = col;
  }
  Text(z, 3, 2, FormatPosition(v.CursorLat, v.CursorLon, '/'));
}

void Redraw(Zorp& z) { DrawView(z, true); }
void RedrawNoSelect(Zorp& z) { DrawView(z, false); }

std::string RangeLegendText(double range, bool km) {
  // Kilometre values above 4 are cut to whole numbers: 128 gives 240. Smaller ranges are simply
  // doubled, so 4 gives 8.
  const double value = !km ? range : range > 4 ? std::floor(range * 1.875048) : range * 2;
  return std::string(km ? "KiloM" : "Nmile") + Right("  " + NumText(value), 4);
}

void RangeLegend(Zorp& z) {
  Text(z, 1, 2, RangeLegendText(z.set.ViewRange, z.set.UseKm != 0));
  if (!z.view.TiltView) return;
  // Converts rows of a 25-row screen to the rows in use. With 8-pixel cells k is 14 / 8 = 1.75,
  // which puts row 24 at 42.
  const double k = z.view.RowScale * 14 / z.view.CellHeight;
  Text(z, 21, 74, "   000");
  Text(z, 3, 74, "ALT(ft)");
  Text(z, Cell(23 * k), 75, "[ =UP");
  Text(z, Cell(24 * k), 75, "] =DN");
  for (int i = 1; i <= 4; ++i) {
    const double alt = i * z.view.LabelLevel * 250;
    // Seven columns hold "999,999" at most, so higher marks are left out. At label level 8 the
    // marks are 2,000 to 8,000, on rows 17, 13, 9 and 5 of a 25-row screen.
    if (alt >= 999999) continue;
    const long whole = std::lround(alt);
    std::string digits = std::to_string(whole);
    std::string grouped =
        digits.size() > 3 ? digits.substr(0, digits.size() - 3) + "," + digits.substr(digits.size() - 3) : digits;
    Text(z, Cell((21 - 4 * i) * k), 74, Right(Spaces(7) + grouped, 7));
  }
}

std::string RegionFor(double lat, double lon) {
  // A slanted line parts west from east: at latitude 40 it lies at longitude 95.3. The order of
  // the tests matters, as latitude 35 gives SE before the eastern longitudes are looked at.
  if (lon > 0.175 * lat + 88.29375) {
    if (lon > 109) return "WES";
    if (lon > 104 && lat > 42) return "NW";
    return "CEN";
  }
  if (lat < 36.5) return "SE";
  if (lon < 73.4 && lat > 41.1) return "NEA";
  if (lon < (46.5 - lat) * 0.6 + 77) return "EAS";
  return "MID";
}

void UpdateRegionHint(Zorp& z) {
  const std::string region = RegionFor(z.view.CursorLat, z.view.CursorLon);
  const std::string& list = z.set.MapListName;
  // The hint is limited to lists named in this string; a list with some other name gets none.
  // RegionFor never returns USA, so that list always gets a suggestion.
  const bool regional = !list.empty() && Instr(std::string("USA CEN WES NW SE NEA EAS MID"), list) > 0;
  z.view.RegionHint = region != list && regional ? "Below 32mi, Consider M-C-C to ." + region : std::string();
}

void MapZoomKey(Zorp& z, int scanCode) {
  const double factor = ZoomFactor(scanCode);
  if (factor != 0) Zoom(z, factor);
}

void MoveMapCursor(Zorp& z, double dx, double dy) {
  // Both directions use the vertical scale, so equal dx and dy change longitude and latitude by
  // the same number of degrees.
  const double step = z.view.VPixPerDeg;
  z.view.CursorLon -= dx / step;
  z.view.CursorLat -= dy / step;
}

bool TrackRecentre(Zorp& z, double lat, double lon) {
  bool moved = false;
  const double dLon = z.set.ViewLon - lon, dLat = z.set.ViewLat - lat;
  // A station a degree or more away in longitude leaves the view alone, whatever its latitude.
  if (std::fabs(dLon) < 1) {
    const double hx = z.set.ViewRange / (z.view.CosLat * 50);
    double mx = 0, my = 0;
    if (std::fabs(dLon) > hx) {
      moved = true;
      // The centre is put 80% of the limit beyond the station, leaving room ahead. At range 10 and
      // CosLat 0.8 the limit is 0.25 degrees, so a station 0.3 east of centre moves the centre to
      // 0.2 east of the station. An axis within its limit is centred on the station if the other
      // one moves.
      mx = hx * 0.8 * (dLon > 0 ? 1 : -1);
    }
    const double hy = z.set.ViewRange * 0.7 / 50;
    if (std::fabs(dLat) > hy) {
      moved = true;
      my = hy * 0.8 * (dLat > 0 ? 1 : -1);
    }
    if (moved) {
      z.set.ViewLon = lon - mx;
      z.set.ViewLat = lat - my;
    }
  }
  if (z.stn.CurStn >= 0) SendOwnNmea(z, z.stn.CurStn);
  return moved;
}

std::string MouseOnMap(Zorp& z, const PointerState& p) {
  ViewState& v = z.view;
  if (!MapShown(z) || z.ui.ScreenOff) {
    // Pointer and buttons are still recorded off the map, so a button held while returning does
    // not count as a new press.
    v.PointerX = p.x;
    v.PointerY = p.y;
    v.PointerLeft = p.left;
    v.PointerRight = p.right;
    return {};
  }
  std::string result;
  // A pointer at rest leaves the cursor alone, so the keyboard can move it.
  if (p.x != v.PointerX || p.y != v.PointerY) {
    v.PointerX = p.x;
    v.PointerY = p.y;
    v.CursorLon = LonOfX(z, p.x);
    v.CursorLat = LatOfY(z, p.y);
    DrawCursor(z);
  }
  const bool rightDown = p.right && !v.PointerRight, leftDown = p.left && !v.PointerLeft;
  v.PointerLeft = p.left;
  v.PointerRight = p.right;
  if (rightDown) {
    Text(z, z.ui.ScreenRows / 2 + 1, 26, "ZOOM .1 .2 .5  1  2  4  8  16");
    v.ZoomBarShown = true;
    // Reaching for the bar drags the cursor along, so the spot to zoom on is remembered at the
    // right press.
    v.ZoomLat = v.CursorLat;
    v.ZoomLon = v.CursorLon;
  } else if (leftDown && v.ZoomBarShown) {
    v.ZoomBarShown = false;
    // Each bar entry is 24 pixels wide, with factor 1 starting at x = 312. A click at 340 gives
    // floor(28 / 24) = 1 and so doubles the range, while 288 gives -1 and halves it.
    const double factor = std::pow(2.0, std::floor((p.x - 312) / 24.0));
    v.CursorLat = v.ZoomLat;
    v.CursorLon = v.ZoomLon;
    // The label level follows the range as it does for the zoom keys.
    Zoom(z, factor);
    result = "c";
  } else if (leftDown) {
    // The top left corner, 13 columns by 3 rows of 14 pixels, acts as P; a click elsewhere acts as
    // Enter.
    z.ui.KeyText = p.x < 104 && p.y < 42 * v.VScale ? "P" : "\r";
  }
  return result;
}

void ShowListEntryMap(Zorp& z, std::string_view name) {
  // Entry 0 is overwritten to carry the requested name. The redraw must not select a map, or
  // MapIndex could move off this entry.
  z.maps.MapList[0].MapName = PadTo(name, 21);
  z.view.MapIndex = 0;
  RedrawNoSelect(z);
}

}  // namespace zorp
