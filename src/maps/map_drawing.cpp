// The map background: vectors with the boxes to pass over, labels, rings, grids, borders, FEATURES, PLOTS.
#include "maps/map_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/map_list.h"
#include "maps/map_view.h"
#include "maps/overlays.h"
#include "maps/plot.h"

namespace zorp {

namespace {

// Degrees in one radian.
constexpr double kRad = 57.2958;
// Sixteen-pixel line patterns, one bit a pixel: 255 sets eight neighbouring bits of the sixteen
// and 4369 (0x1111) sets every fourth.
constexpr uint16_t kSolid = 0xFFFF, kEightOnEightOff = 255, kOneOnThreeOff = 4369;

// For text rows and columns. The limits keep a huge value within an int, and Text then rejects it
// as off the screen.
int Round(double v) {
  return ClampToInt(RoundEven(v), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Rows and columns count from 1. A start outside the screen is dropped here, so callers pass
// computed places unchecked. A negative colour means the current foreground.
void Text(Zorp& z, int row, int col, std::string_view text, int colour = -1) {
  Framebuffer& fb = z.io.screen();
  if (row < 1 || row > fb.Rows() || col < 1 || col > 80) return;
  fb.TextAt(row, col, text, colour < 0 ? fb.Foreground() : colour, 0);
}

// Null when no valid slot is chosen; callers must test it before use.
MapSlot* CurrentSlot(Zorp& z) {
  const int s = z.maps.CurSlot;
  return s >= 0 && s <= 2 ? &z.maps.Slots[static_cast<size_t>(s)] : nullptr;
}

// Callers work in flat screen coordinates and let this apply the tilt, so the same drawing code
// serves both views.
Pixel Tilted(const Zorp& z, double x, double y) { return z.view.TiltView ? Tilt(z, x, y) : Pixel{x, y}; }

void ScreenLine(Zorp& z, Pixel a, Pixel b, int colour, uint16_t pattern = kSolid) {
  z.io.screen().Line(Pix(a.x), Pix(a.y), Pix(b.x), Pix(b.y), colour, pattern);
}

// A latitude line and a longitude line across the whole screen, tilted when the view is.
void LatitudeLine(Zorp& z, double y, int colour, uint16_t pattern) {
  // The ends overshoot the 640-pixel raster by 10 on each side, so the line runs from edge to
  // edge.
  ScreenLine(z, Tilted(z, -10, y), Tilted(z, 650, y), colour, pattern);
}
void LongitudeLine(Zorp& z, double x, int colour, uint16_t pattern) {
  ScreenLine(z, Tilted(z, x, -10), Tilted(z, x, z.io.screen().Height() + 10.0), colour, pattern);
}

// Takes the colour as stored in the map. Colours 4, 7 and 12 follow the roads switch, 3 the water
// and 6 the borders; the rest have no switch here.
bool PolylineHidden(const MapsState& m, int c) {
  if ((c == 4 || c == 7 || c == 12) && !m.ShowRoads) return true;
  if (c == 3 && !m.ShowWater) return true;
  return c == 6 && !m.ShowBorders;
}

// Whether every point of the polyline lands beyond the raster's edge, by more than a line's rounding:
// then none of its lines sets a pixel. Corners that are not finite numbers never count as off.
bool OffScreen(const PolylineBox& b, double kx, double x0, double ky, double y0, double width, double height) {
  // Minimum above maximum marks a box with no extent to judge by, so the polyline takes the
  // ordinary path.
  if (b.MinX > b.MaxX) return false;
  constexpr double kMargin = 2;
  const double xa = b.MinX * kx + x0, xb = b.MaxX * kx + x0;
  const double ya = b.MinY * ky + y0, yb = b.MaxY * ky + y0;
  if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(ya) || !std::isfinite(yb)) return false;
  // The scaled corners are put in order again, since the test below needs true left, right, top
  // and bottom.
  const double left = std::min(xa, xb), right = std::max(xa, xb);
  const double top = std::min(ya, yb), bottom = std::max(ya, yb);
  return right < -kMargin || left > width - 1 + kMargin || bottom < -kMargin || top > height - 1 + kMargin;
}

// Three significant digits in the shortest form.
std::string ThreeFigures(double v) {
  if (v == 0 || !std::isfinite(v)) return "0";
  // Scales so that three digits stand before the point: 12.345 is multiplied by 10, rounded to 123
  // and shown as 12.3, while 1234 becomes 1230. Zero is returned earlier because it has no
  // logarithm.
  const double scale = std::pow(10.0, 2 - std::floor(std::log10(std::fabs(v))));
  return NumTrim(std::round(v * scale) / scale);
}

// Three base-91 digits, highest first, each written as a character from 33 up. 10000 is 1 * 8281 +
// 18 * 91 + 81, giving the characters 34, 51 and 114. The closing "!" is a fourth digit of zero.
std::string Base91Group(double value) {
  std::string out;
  double v = value;
  for (int p = 2; p >= 0; --p) {
    const double unit = std::pow(91.0, p);
    // The limit keeps each character between '!' and '{' even for a value too large or negative.
    const int digit = ClampToInt(std::floor(v / unit), 0, 90);
    out += static_cast<char>(digit + 33);
    v = std::round(v - digit * unit);
  }
  return out + "!";
}

void LoadCapGrid(Zorp& z) {
  MapsState& m = z.maps;
  if (m.CapGridTried) return;
  m.CapGridTried = true;  // looked for once, not at every redraw
  constexpr std::string_view kName = "SYSTEM\\CAPGRID.dat";
  if (!z.io.files().Exists(kName)) return;  // the CAP grid is optional
  std::unique_ptr<TextFile> f;
  const OpeningFile naming(z, std::string(kName));
  // If the file cannot be opened the grid stays empty, and CapGridDraw then draws nothing.
  if (!Guard(z, [&] { f = z.io.files().Open(kName, TextFile::Mode::Input); }) || !f) return;
  // At most 37 rows are kept, each padded to 24 columns, the last one CapGridDraw reads.
  m.CapGrid.clear();
  while (!f->Eof() && m.CapGrid.size() < 37) m.CapGrid.push_back(PadTo(f->LineInput(), 24));
  f->Close();
}

// Cells are a quarter of a degree, and a line is drawn every eighth: even k is a cell's edge and
// odd k its middle. The middle lines are dotted at ranges above 16 so that the cells still stand
// out.
void CapCells(Zorp& z, double top, double left, int cols, int rows, double range) {
  for (int k = 0; k <= rows * 2; ++k) {
    const double lat = top - k * 0.125;
    LatitudeLine(z, YOf(z, lat), 5, k % 2 == 0 ? kSolid : range > 16 ? kOneOnThreeOff : kSolid);
  }
  for (int k = 0; k <= cols * 2; ++k) {
    const double lon = left - k * 0.125;
    LongitudeLine(z, XOf(z, lon), 5, k % 2 == 0 ? kSolid : range > 16 ? kOneOnThreeOff : kSolid);
  }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // Cells are numbered from 1, left to right and then down: with 28 columns the first cell of
      // the second row is 29. DrawLabel sets text to the left of its point, so the point is moved
      // three characters right to put the number inside the cell.
      const Pixel p = ScreenPoint(z, top - j * 0.25, left - i * 0.25);
      DrawLabel(z, p.x + 8 * 3, p.y + z.view.CellHeight, Right(NumText(j * cols + i + 1), 3), 1, 5);
    }
}

void FineCapGrid(Zorp& z, double range) {
  // Lines are 1/240 degree apart in latitude and 1/200 in longitude. The small subtractions are
  // half a step, so the lines fall midway between the multiples counted from an eighth of a
  // degree.
  const double lat0 = std::floor(8 * z.set.ViewLat) / 8 + 0.15 - 0.002083;
  const double lon0 = std::floor(8 * z.set.ViewLon) / 8 + 0.15 - 0.0025;
  for (int j = 0; j < 43; ++j) {
    const double lat = lat0 - j / 240.0;
    LatitudeLine(z, YOf(z, lat), 5, kOneOnThreeOff);
    if (range < 2) {
      const Pixel p = ScreenPoint(z, lat, z.set.ViewLon);
      // Thirty steps of 1/240 make an eighth of a degree, so the numbers start again at each
      // eighth. The first line is 24, and j = 6, half a step below the eighth, is 0.
      DrawLabel(z, 40, p.y, NumTrim((j + 24) % 30), 0, 5);
    }
  }
  for (int i = 0; i < 36; ++i) {
    const double lon = lon0 - i / 200.0;
    LongitudeLine(z, XOf(z, lon), 5, kOneOnThreeOff);
    if (range < 2) {
      const Pixel p = ScreenPoint(z, z.set.ViewLat, lon);
      // Twenty-five steps of 1/200 are also an eighth of a degree, so the letters run A to Y and
      // repeat. The first is U, and i = 5 is A.
      DrawLabel(z, p.x + 8, 3 * z.view.CellHeight, std::string(1, static_cast<char>((i + 20) % 25 + 65)), 0, 5);
    }
  }
}

// Gives the letter when the feature is off, for ScaleLine's list of what is hidden.
std::string OnOff(bool on, const char* letter) { return on ? "" : letter; }

}  // namespace

int Pix(double v) {
  // Written as a negated comparison so that a NaN takes this return too and never reaches the cast
  // below, which is undefined for it. The limit of a million also keeps the cast within an int.
  if (!(v > -1e6)) return -1000000;
  if (v > 1e6) return 1000000;
  // Half away from zero, as lround, without its library call: every map point comes through here.
  int whole = static_cast<int>(v);
  // The cast cuts toward zero, so the rest has the sign of v: 2.5 leaves 0.5 and gives 3, -2.5
  // leaves -0.5 and gives -3.
  const double rest = v - whole;  // exact at this size
  if (rest >= 0.5) ++whole;
  else if (rest <= -0.5) --whole;
  return whole;
}

// Redraws the map's lines from the current slot. A polyline is stored as a marker, with x of 0 and
// the colour in y, followed by its points. A waiting key ends the drawing early, but the scale
// line is still written.
void DrawMapVectors(Zorp& z) {
  MapsState& m = z.maps;
  ViewState& v = z.view;
  Framebuffer& fb = z.io.screen();
  // NoClear holds for one call and is reset at the end. 0 clears the screen first, 1 keeps the
  // picture and draws no vectors, and other values draw the vectors over what is there.
  if (m.NoClear == 0) {
    fb.Cls();
    v.CursorRow = v.CursorCol = 0;
    v.CursorPixelValid = false;
    if (v.MapLock != -1) m.CurSlot = v.MapLock;
  }
  if (!m.ShowMapLines) RangeRings(z, true);
  ViewScales(z);
  m.MapLinesDrawn = 0;
  MapSlot* slot = CurrentSlot(z);
  if (slot && !z.ui.ScreenOff) Text(z, 1, 61, PadTo(slot->SlotFile, 20));
  // True also when there is no slot or its scale is not positive, so the block below can use the
  // slot and divide by the scale. With a scale of 10 the map is too coarse for ranges under 90.
  const bool coarse = !slot || !(slot->SlotScale > 0) || 900 / slot->SlotScale > z.set.ViewRange;
  if (m.ShowMapLines && !coarse && m.NoClear != 1) {
    // kx and ky turn stored point units into pixels, and x0 and y0 place the map's corner. Every
    // point then costs one multiply and one add on each axis.
    const double ky = v.PixPerDeg / slot->SlotScale, kx = ky * v.XAspect;
    // The corner's own pixel position, not the far-away stand-in XOf gives beyond twice the range.
    const double x0 = (z.set.ViewLon - (slot->SlotLon + z.set.OffsetEW / 120000)) * v.PixPerDeg * v.XAspect + 320;
    const double y0 = (z.set.ViewLat - (slot->SlotLat + z.set.OffsetNS / 120000)) * v.VPixPerDeg + v.YCentre;
    auto point = [&](int p) {
      return Tilted(z, slot->PtX[static_cast<size_t>(p)] * kx + x0, slot->PtY[static_cast<size_t>(p)] * ky + y0);
    };
    // A world map holds many polylines of which a view shows a few: one the view does not reach is
    // passed over whole. A tilted view moves points where the box cannot follow, so it draws them all.
    const std::vector<PolylineBox>& boxes = slot->Polylines;
    // The boxes are walked in step with the markers. Starting at the end means that no box is
    // used.
    size_t nextBox = v.TiltView ? boxes.size() : 0;
    const double width = Framebuffer::Width, height = fb.Height();
    // The pen is kept in whole pixels: each point is rounded once, not once for each of its two lines.
    int penX = 0, penY = 0;
    // Until the first marker has been read nothing is shown, so points before one only move the
    // pen.
    int colour = 7;
    uint16_t pattern = kSolid;
    bool shown = false;
    for (int p = 1; p <= slot->SlotPoints; ++p) {
      if (slot->PtX[static_cast<size_t>(p)] != 0) {
        const Pixel to = point(p);
        const int x = Pix(to.x), y = Pix(to.y);
        // A hidden polyline still moves the pen but sets no pixel and is not counted.
        if (shown) {
          fb.Line(penX, penY, x, y, colour, pattern);
          ++m.MapLinesDrawn;
        }
        penX = x;
        penY = y;
        continue;
      }
      const PolylineBox* box = nullptr;
      // A box is used only if it belongs to this very marker and ends inside the store; otherwise
      // skipping to its end could lose polylines or run past the points.
      if (nextBox < boxes.size() && boxes[nextBox].Marker == p && boxes[nextBox].Last <= slot->SlotPoints) {
        box = &boxes[nextBox++];
      } else {
        nextBox = boxes.size();  // boxes that do not match the store: every polyline is drawn
      }
      if (box && OffScreen(*box, kx, x0, ky, y0, width, height)) {
        // The loop's own increment then lands on the marker after this polyline.
        p = box->Last;
        // Tested here as well, so that a key is noticed during a long run of skipped polylines.
        if (MapKeyWaiting(z)) break;
        continue;
      }
      int c = slot->PtY[static_cast<size_t>(p)];
      // Decided on the stored colour, before dimming. A dimmed 12 becomes 4 and a dimmed 14
      // becomes 6, which would otherwise fall under another switch.
      shown = !PolylineHidden(m, c);
      if (c > 8 && (m.BordersDisplay || m.DimMap)) c -= 8;
      pattern = kSolid;
      // Colour 8 is drawn dashed. ShowRail brightens it to 7, and since hiding was settled above,
      // the roads switch does not take it away.
      if (c == 8) {
        pattern = kEightOnEightOff;
        if (m.ShowRail) c = 7;
      }
      colour = c & 15;
      // The first point only sets the pen, so no line joins it to the end of the previous
      // polyline. A marker and three points give two lines.
      if (p + 1 <= slot->SlotPoints && slot->PtX[static_cast<size_t>(p + 1)] != 0) {
        const Pixel first = point(++p);
        penX = Pix(first.x);
        penY = Pix(first.y);
      }
      if (MapKeyWaiting(z)) break;
    }
  }
  m.NoClear = 0;
  if (slot) slot->SlotUse += 1;
  ScaleLine(z);
}

void DrawMapLabels(Zorp& z) {
  MapSlot* slot = CurrentSlot(z);
  if (!slot || z.maps.LabelColour == 0) return;
  const double range = z.set.ViewRange;
  for (int i = 1; i <= slot->SlotLabels; ++i) {
    const Pixel p = ScreenPoint(z, slot->LblLat[static_cast<size_t>(i)], slot->LblLon[static_cast<size_t>(i)]);
    std::string text = RTrim(slot->LblText[static_cast<size_t>(i)]);
    // Together with the test below, this shows a label when its own range is at least LabelLevel.
    // At range 16 and level 32, a label of 64 has a threshold of 32 and is drawn.
    double threshold = slot->LblRange[static_cast<size_t>(i)] * (range / z.view.LabelLevel);
    if (z.view.TiltView && p.y < 238 * z.view.RowScale) continue;
    int colour = z.maps.LabelColour;
    // A leading underscore is not printed. It gives the label colour 6 and asks for twice the
    // label range of the others.
    if (!text.empty() && text[0] == '_') {
      colour = 6;
      text.erase(0, 1);
      threshold /= 2;
    }
    if (range > threshold) continue;
    DrawLabel(z, p.x, p.y, text, 0, colour);
  }
}

void DrawLabel(Zorp& z, double x, double y, std::string_view text, double rowOffset, int colour) {
  std::string label(text);
  // A prefix puts a symbol in front of the text. "$kCHome" draws symbol "/k" in colour 12 and then
  // "Home"; '#' is followed by both symbol characters before the colour.
  if (!label.empty() && (label[0] == '$' || label[0] == '#')) {
    const int at = label[0] == '$' ? 3 : 4;
    if (label[0] == '$') label[0] = '/';
    if (static_cast<int>(label.size()) >= at) {
      const char c = label[static_cast<size_t>(at - 1)];
      // Hexadecimal: 'A' to 'F' are 10 to 15. Zero, or a character that is no digit, falls back to
      // 7.
      int symColour = c >= 'A' && c <= 'F' ? c - 55 : static_cast<int>(Val(std::string(1, c)));
      if (symColour == 0) symColour = 7;
      DrawSymbol(z, label.substr(static_cast<size_t>(at - 3), 2), x, y, symColour);
      label = label.substr(static_cast<size_t>(at));
    }
  }
  const double h = z.view.CellHeight;
  const double len = static_cast<double>(label.size());
  // Keeps text off the top and bottom rows and drops a label that would start before column 1. The
  // symbol has been drawn by then and does not depend on this test.
  if (!(y > 2 * h && y < (z.ui.ScreenRows - 2) * h && x > len * 8 + 8 && x < 632)) return;
  // The text ends just left of x: at x = 200 five letters start in column 20. rowOffset raises it
  // by that many rows.
  Text(z, Round(y / h - rowOffset), Round(x / 8 - len), label, colour & 15);
}

// Great-circle distance in nautical miles, 60 to the degree, and the bearing from the first point
// to the second. Longitudes grow westward: from (0, 10) to (0, 11) the result is 60 miles at 270
// degrees.
DistanceBearing DistanceAndBearing(double lat1, double lon1, double lat2, double lon2) {
  DistanceBearing r;
  if (lon1 == lon2) {
    r.distance = std::fabs(lat2 - lat1) * 60;
    r.bearing = lat2 < lat1 ? 180 : 0;  // due south is 180, not 0
    return r;
  }
  const double p1 = lat1 / kRad, p2 = lat2 / kRad, dl = (lon2 - lon1) / kRad;
  const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
  const double q = 1 - c * c;
  // Rounding can bring the cosine to 1 or beyond for points that practically coincide, and the
  // square root and division below need q above zero.
  if (q <= 0) return r;
  // An arc cosine written with the arc tangent; the bearing below uses the same form.
  r.distance = 60 * kRad * (90 / kRad - std::atan(c / std::sqrt(q)));
  const double den = std::cos(p1) * std::sqrt(q);
  if (den == 0) return r;
  const double s = (std::sin(p2) - std::sin(p1) * c) / den;
  const double qs = 1 - s * s;
  // Rounding can push s past 1 or -1 when the course is due north or south, so those ends are
  // answered directly.
  r.bearing = qs <= 0 ? (s > 0 ? 0 : 180) : kRad * (90 / kRad - std::atan(s / std::sqrt(qs)));
  // The arc cosine covers only 0 to 180. A second point with the greater longitude lies west, so
  // its bearing is mirrored.
  if (std::sin(dl) > 0) r.bearing = 360 - r.bearing;
  return r;
}

// A flat approximation with d in nautical miles. It uses the view's cosine of latitude rather than
// that of lat, so it suits points near the view. Bearing 90 lowers the longitude, which is east.
void PointAtBearing(const Zorp& z, double lat, double lon, double bearing, double d, double& outLat, double& outLon) {
  const double a = (90 - bearing) / 57.3;
  outLat = lat + std::sin(a) * d / 60;
  outLon = lon - std::cos(a) * d / (60 * z.view.CosLat);
}

// With show false only the cursor's distance and bearing from the centre are written again,
// without drawing the rings.
void RangeRings(Zorp& z, bool show) {
  ViewState& v = z.view;
  const double range = z.set.ViewRange;
  if (show) {
    for (int i = 1; i <= 4; ++i) {
      z.io.screen().Circle(320, Pix(v.YCentre), 36 * i, i == 4 ? 7 : 8, v.VScale);
      // Each number stands at the foot of its ring. At range 64 the rings are 16, 32, 48 and 64.
      Text(z, Round((36 * i * v.RowScale + v.YCentre) / v.CellHeight), 39, NumText(std::floor(i * range / 4)));
    }
  }
  const DistanceBearing db = DistanceAndBearing(z.set.ViewLat, z.set.ViewLon, v.CursorLat, v.CursorLon);
  double value = 0;
  std::string unit;
  if (z.set.UseKm != 0) {
    value = db.distance * 1.8516;
    unit = "km";
    if (value < 1.6) {
      value *= 1000;
      unit = "m ";
    }
  } else {
    value = db.distance * 1.1508;
    unit = "mi";
    // Short distances change to the smaller unit: 0.1 nautical miles is 0.115 miles and is shown
    // as 608 feet.
    if (value < 0.2) {
      value *= 5280;
      unit = "ft";
    }
  }
  // The bearing is padded to a fixed width so that a shorter number wipes out a longer one before
  // it.
  Text(z, 4, 2, ThreeFigures(value) + unit + Left(NumText(db.bearing) + Spaces(5), 5) + "  ");
}

std::string Locator(double lat, double lon) {
  // A cursor beyond the globe (a view read from a bad file) gets the nearest letters, not a cast
  // of a number no int holds.
  auto letter = [](double v, int last, char base) {
    return static_cast<char>(ClampToInt(std::floor(v), 0, last) + base);
  };
  // Degrees east of the 180th meridian, since longitudes here grow westward. Latitude 39 and
  // longitude 77 give e = 103 and the locator FM19ma.
  const double e = 180 - lon;
  std::string s;
  s += letter(e / 20, 25, 'A');
  s += letter((lat + 90) / 10, 25, 'A');
  s += letter((e - 20 * std::floor(e / 20)) / 2, 9, '0');
  // Rounding down rather than toward zero keeps the digit right south of the equator: -33.5 gives
  // 6.5, the same as 56.5 counted from the pole.
  s += letter(lat - 10 * std::floor(lat / 10), 9, '0');
  s += letter(((std::floor(lon / 2) - lon / 2) * 60 + 60) / 2.5, 25, 'a');
  s += letter((lat - std::floor(lat)) * 60 / 2.5, 25, 'a');
  return s;
}

void LocatorGrid(Zorp& z, bool show) {
  if (show) {
    // From a range of 600 only the large fields of 20 by 10 degrees are drawn; below it the
    // squares of 2 by 1.
    const bool wide = z.set.ViewRange >= 600;
    const double dLat = wide ? 10 : 1, dLon = wide ? 20 : 2;
    const double lat0 = std::floor(z.set.ViewLat / dLat) * dLat, lon0 = std::floor(z.set.ViewLon / dLon) * dLon;
    for (int dir = -1; dir <= 1; dir += 2) {
      // One pass goes down from the line at or below the centre and the other goes up. Only the
      // downward pass includes that line, so it is drawn once. Each pass stops when a line falls
      // far off the screen.
      for (int k = dir < 0 ? 0 : 1; k < 10000; ++k) {
        const double y = YOf(z, lat0 + dir * k * dLat);
        if (std::fabs(y) > 9999 * z.view.VScale) break;
        LatitudeLine(z, y, 3, kSolid);
      }
      for (int k = dir < 0 ? 0 : 1; k < 10000; ++k) {
        const double x = XOf(z, lon0 + dir * k * dLon);
        if (std::fabs(x) > 9999) break;
        LongitudeLine(z, x, 3, kSolid);
      }
    }
  }
  Text(z, 4, 2, "GS " + Locator(z.view.CursorLat, z.view.CursorLon) + "  ");
}

void CapGridDraw(Zorp& z, double size) {
  MapsState& m = z.maps;
  // Mode 3 is Disable in PlotsMenu; 1 is Automatic and 2 is Enable.
  if (z.set.MapAutoMode == 3 || !MapShown(z)) return;
  LoadCapGrid(z);
  if (m.CapGrid.empty() || !m.CapGrid[0].starts_with("ALB")) return;
  const double range = z.set.ViewRange;
  const double clat = z.view.CursorLat, clon = z.view.CursorLon;
  int chart = -1;
  for (size_t r = 0; r < m.CapGrid.size(); ++r) {
    const std::string& rec = m.CapGrid[r];
    // A row holds the name in columns 1 to 6, then the top latitude, the left longitude and the
    // number of cells across and down.
    const double top = Val(Mid(rec, 8, 5)), left = Val(Mid(rec, 14, 5));
    const int cols = static_cast<int>(Val(Mid(rec, 20, 2))), rows = static_cast<int>(Val(Mid(rec, 23, 2)));
    // Four cells make a degree, so rows / 4 is the chart's height. If charts overlap, the last one
    // holding the cursor is used.
    if (clat >= top - rows / 4.0 && clat <= top && clon >= left - cols / 4.0 && clon <= left)
      chart = static_cast<int>(r);
    // Zoomed out in automatic mode, each chart shows only its name.
    if (range > 64 && z.set.MapAutoMode == 1) {
      const Pixel p = ScreenPoint(z, top, left);
      DrawLabel(z, p.x, p.y, RTrim(Left(rec, 6)), 1, 14);
    }
  }
  if (chart < 0) return;
  // Cells come up by themselves in automatic mode at ranges up to 64. Otherwise size decides: the
  // menu's 64 allows ranges up to 8.
  if ((range <= 64 && z.set.MapAutoMode == 1) || (size / 8 >= range && range <= 16)) {
    const std::string& rec = m.CapGrid[static_cast<size_t>(chart)];
    // The limits keep a bad record from asking for a negative or huge number of lines.
    CapCells(z, Val(Mid(rec, 8, 5)), Val(Mid(rec, 14, 5)), std::clamp(static_cast<int>(Val(Mid(rec, 20, 2))), 0, 99),
             std::clamp(static_cast<int>(Val(Mid(rec, 23, 2))), 0, 99), range);
  }
  if (range <= 2) FineCapGrid(z, range);
}

void MapBorders(Zorp& z, int mode) {
  MapsState& m = z.maps;
  ViewState& v = z.view;
  if (mode == 1 && m.BordersDisplay) {
    RedrawNoSelect(z);  // a fresh picture, so boxes of the previous size class go away
    return;
  }
  const double range = z.set.ViewRange;
  // Keeps the boxed size class between half a mile and the present range.
  if (m.BordersDisplay) v.LabelLevel = std::min(std::max(v.LabelLevel, 0.5), range);
  Framebuffer& fb = z.io.screen();
  for (int i = 1; i <= m.MapCount; ++i) {
    const MapEntry& e = m.MapList[static_cast<size_t>(i)];
    // Marks maps within a factor of two of the view: at range 64, sizes above 32 and below 128.
    const bool marked = e.MapSize * 2 > range && range > e.MapSize / 2;
    // A long list holds thousands of maps; only those of the view's size class are marked.
    if (!marked && !m.BordersDisplay) continue;
    const Pixel p = ScreenPoint(z, e.MapLat, e.MapLon);
    // The mark reaches 3 pixels from the centre: beyond that margin off the raster it draws nothing.
    const bool onRaster = p.x > -5 && p.x < Framebuffer::Width + 5 && p.y > -5 && p.y < fb.Height() + 5;
    if (marked && onRaster) {
      const int c = e.MapSize < range ? 15 : 14;
      fb.Line(Pix(p.x - 3), Pix(p.y), Pix(p.x + 3), Pix(p.y), c);
      fb.Line(Pix(p.x), Pix(p.y - 3), Pix(p.x), Pix(p.y + 3), c);
    }
    if (!m.BordersDisplay) continue;
    const double h = e.MapSize * v.PixPerDeg / 60 * v.VScale, w = e.MapSize * v.PixPerDeg / 60 * 1.8;
    // The size comes from the map list as written: any size gives a colour.
    int colour = e.MapSize > 0 ? ClampToInt(std::floor(std::log2(e.MapSize) + 0.00001), -1000, 1000) + 9 : 9;
    colour = std::max(colour, 9);
    if (colour > 15) colour -= 7;
    // The keys step through sizes by factors of 2, so one size class is boxed at a time.
    if (e.MapSize > v.LabelLevel && e.MapSize <= 2 * v.LabelLevel && e.MapSize > range / 4) {
      fb.Box(Pix(p.x - w), Pix(p.y - h), Pix(p.x + w), Pix(p.y + h), colour & 15);
      DrawLabel(z, p.x + w, p.y + h, RTrim(e.MapName), 1, colour & 15);
    }
  }
  if (m.BordersDisplay) {
    Text(z, z.ui.ScreenRows - 1, 1,
         PadTo(" Showing BORDERS of all MAPS in MAPLIST." + z.set.MapListName + " file with ranges of about" +
                   NumText(std::floor(v.LabelLevel)) + "mi.",
               80));
    ShowMessage(z, " Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps.");
  }
}

void ScaleLine(Zorp& z) {
  const int row = z.ui.ScreenRows - 1;
  const double range = z.set.ViewRange;
  if (z.set.UseKm != 0) Text(z, row, 40, " <---" + Left(NumText(range * 1.609), 5) + " Kilometers ---> ");
  else Text(z, row, 40, " <---" + Left(NumText(range), 5) + " Statute Mi ---> ");
  const MapsState& m = z.maps;
  const std::string off = OnOff(m.ShowMapLines, "A ") + OnOff(m.ShowBorders, "B ") + OnOff(m.ShowCalls, "C ") +
                          OnOff(m.ShowHeadings, "H ") + OnOff(m.LabelColour != 0, "L ") + OnOff(m.ShowRoads, "R ") +
                          OnOff(m.ShowWater, "W ");
  if (!off.empty()) ShowSlot(z, Slot::WideTop, "Features OFF = " + off);
  // Multiplied before dividing because these are whole numbers; the other way round would give 0
  // until the memory was full.
  const int used = z.rep.TrackCount * 100 / (TrackRowCount - 1);
  Text(z, row, 65, " Track Mem" + NumText(used) + "% ");
}

// Flips the chosen switch and returns the drawing step the caller is to take. Any other key
// returns None.
int FeaturesMenu(Zorp& z) {
  MapsState& m = z.maps;
  std::string key;
  AskKey(z, key, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water");
  if (key == "D") m.DimMap = !m.DimMap;
  else if (key == "W") m.ShowWater = !m.ShowWater;
  else if (key == "R") m.ShowRoads = !m.ShowRoads;
  else if (key == "*") m.ShowRail = !m.ShowRail;
  else if (key == "B") m.ShowBorders = !m.ShowBorders;
  else if (key == "C") {
    m.ShowCalls = !m.ShowCalls;
    // Turning calls on only adds to the picture, so plotting the stations is enough. Turning them
    // off needs a full redraw to remove them, as with headings below.
    if (m.ShowCalls) return mapaction::PlotStations;
  } else if (key == "L") {
    std::string answer;
    double colour = m.LabelColour;
    AskLine(z, answer, colour, "Enter Color (0-7)");
    // A number outside 0 to 7 leaves the old colour. 0 turns the labels off, as DrawMapLabels
    // tests.
    if (colour >= 0 && colour <= 7) m.LabelColour = static_cast<int>(colour);
    return mapaction::Labels;
  } else if (key == "H") {
    m.ShowHeadings = !m.ShowHeadings;
    if (m.ShowHeadings) return mapaction::PlotStations;
  } else if (key == "A") {
    m.ShowMapLines = !m.ShowMapLines;
    if (m.ShowMapLines) {
      // Switching the map lines back on also resets the other features, so one key undoes a
      // mixture of hidden ones.
      m.ShowRoads = m.ShowWater = m.ShowBorders = m.ShowCalls = m.ShowHeadings = true;
      m.LabelColour = 1;
      m.DimMap = false;
    } else {
      m.ShowRoads = m.ShowWater = false;
    }
  } else {
    return mapaction::None;
  }
  return mapaction::Redraw;
}

int PlotsMenu(Zorp& z) {
  std::string key;
  AskKey(z, key, "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, cFormat, PwrHtGn, RngRngs, Traffic");
  if (key == "B") {
    z.maps.BordersDisplay = true;
    z.maps.BordersAll = false;
    // MapBorders boxes sizes above this level and up to twice it, so the first class shown runs
    // from half the range to the range.
    z.view.LabelLevel = z.set.ViewRange / 2;
    return mapaction::Borders;
  }
  if (key == "C") {
    std::string mode;
    AskKey(z, mode, "Automatic, Enable, Disable");
    // The place in "AED" is the mode itself: 1, 2 or 3. The length test keeps an empty answer from
    // being looked up.
    const int chosen = mode.size() == 1 ? Instr(std::string("AED"), mode) : 0;
    if (chosen == 0) return mapaction::None;
    z.set.MapAutoMode = chosen;
    if (chosen == 2) return mapaction::Redraw;
    CapGridDraw(z, 64);
    return mapaction::None;
  }
  if (key == "D") return DfPlotsMenu(z);
  if (key == "G") LocatorGrid(z, true);
  else if (key == "F") {
    const ViewState& v = z.view;
    // Counts from the north pole and from the 180th meridian eastward, so both values are zero or
    // more for a cursor on the globe.
    ShowMessage(z, " Cursor in compressed format: /" + Base91Group((90 - v.CursorLat) * 4186) +
                       Base91Group((180 - v.CursorLon) * 2093));
  } else if (key == "P") {
    z.maps.PhgMode = -1;
    return mapaction::Redraw;
  } else if (key == "R") {
    RangeRings(z, true);
  } else if (key == "T") {
    return TrafficPlot(z);
  }
  return mapaction::None;
}

}  // namespace zorp
