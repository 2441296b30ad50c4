// One station on the map: its position (dead-reckoned when moving), colour by age, filter, symbol, label.
#include "maps/plot.h"

#include <algorithm>
#include <cmath>

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/map_drawing.h"
#include "maps/map_view.h"
#include "maps/overlays.h"
#include "maps/station_plots.h"
#include "sensors/weather_alarm.h"
#include "sensors/weather_station.h"

namespace zorp {

namespace {

// Turns fixed-column station lines into marks on the framebuffer. PlotAllStations hands each row
// to PlotStation, which takes position, colour and age from the line's columns, rejects rows that
// are out of view, unplaced or filtered out, then draws range and storm circles, area shape,
// symbol, heading line and label in that order. The scales in z.view must be set first, since
// positions and sizes are computed from them and CosLat is a divisor. Columns count from 1: call
// 1-9, mark 10, report type 11, time 12-18, latitude 19-26, table 27, longitude 28-36, code 37,
// extension from 38.
constexpr std::string_view kOverlayCodes = "#&0>A^acinsuv_W";
constexpr std::string_view kPrimaryMobiles = "'<=>0COPRSUXY[^abefgjkpsuv";
constexpr std::string_view kAlternateMobiles = "0>AS^nsuv";
constexpr std::string_view kAlternateWeather = "(*:<@BDEFGHIJTW_egptw{";

bool Has(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

bool OverlayChar(char t) { return (t >= '0' && t <= '9') || (t >= 'A' && t <= 'Z'); }
bool Primary(char t) { return t == '/'; }
// An overlay digit or letter in the table column counts as the alternate table, so "3#" is classed
// like "\#".
bool Alternate(char t) { return t == '\\' || OverlayChar(t); }

// "_" and "W" are digis only in the alternate table, where IsWeather accepts them too; "/_" is
// weather alone.
bool IsDigi(char t, char c) { return Has("#&I", c) || (Alternate(t) && Has("_W", c)); }
bool IsMobile(char t, char c) {
  return (Primary(t) && Has(kPrimaryMobiles, c)) || (Alternate(t) && Has(kAlternateMobiles, c));
}
bool IsWeather(char t, char c) { return (Alternate(t) && Has(kAlternateWeather, c)) || (Primary(t) && Has("_W", c)); }

int Round(double v) { return ClampToInt(RoundEven(v)); }

// The number of the 3-character course and speed fields at columns 38-44 ("CCC/SSS"), or false.
bool CourseSpeed(std::string_view line, double& course, double& speed) {
  // Both outputs are written only when all seven characters fit, so a caller's zeros survive a
  // failure. "088/036" gives 88 and 36.
  const std::string_view cs = MidView(line, 38, 7);
  if (cs.size() < 7 || cs[3] != '/') return false;
  for (int i : {0, 1, 2, 4, 5, 6})
    if (!std::isdigit(static_cast<unsigned char>(cs[static_cast<size_t>(i)]))) return false;
  course = Val(cs.substr(0, 3));
  speed = Val(cs.substr(4, 3));
  return true;
}

// present tells that an extension was recognised, even when its range is 0. A direction of 0 means
// no favoured direction, and PlotStation then leaves the circle centred on the station.
struct Phg {
  double range = 0, direction = 0;
  bool present = false;
};

// Power is the square of the first digit, height doubles with each step of the second, gain is the
// third in decibels, and direction is the fourth times 45 degrees. "PHG5132" gives 25, 20, about 2
// and 90, so inner is about 2.49 and the range about 7.9 miles.
Phg ReadPhg(const Zorp& z, std::string_view ext) {
  Phg r;
  const std::string kind = Left(ext, 3);
  if (kind == "Rng") {
    r.present = true;
    r.range = Val(Mid(ext, 4, 4));
    return r;
  }
  if ((kind != "PHG" && kind != "DFS") || ext.size() < 7) return r;
  r.present = true;
  // The character is not checked to be a digit: later characters simply give larger values, which
  // is why height and direction have limits below.
  auto digit = [&](int col) {
    return static_cast<double>(static_cast<unsigned char>(ext[static_cast<size_t>(col - 1)]) - 48);
  };
  double p = digit(4) * digit(4);
  if (p < 1) p = 0.8;
  // In PhgMode 2 a stronger signal gives a smaller circle: strength 2 makes p 10 / 4 = 2.5. In
  // other modes the strength is ignored.
  if (kind == "DFS") p = z.maps.PhgMode == 2 ? 10 / p : 10;
  const double h = digit(5);
  const double height = h >= 1 && h <= 20 ? 10 * std::pow(2.0, h) : 10;
  const double gain = std::pow(10.0, digit(6) / 10);
  r.direction = std::min(digit(7) * 45, 360.0);
  const double inner = p * gain / 20;
  r.range = inner > 0 ? std::sqrt(2 * height * std::sqrt(inner)) : 0;
  return r;
}

// The weather values a weather station's label shows, by the call-sign format: 1 winds, 8 the
// barometer, 9 temperatures.
std::string WeatherLabel(const Zorp& z, std::string_view line) {
  const WeatherTexts wx = WeatherSummary(z, Mid(line, 37));
  switch (ClampToInt(z.set.CallFormat)) {
    case 8: return wx.pressure;
    case 9: return wx.temperature;
    default: return wx.wind;
  }
}

// The font holds eight bytes for each character. ch is unsigned so that a code above 127 indexes
// forward and not before the table.
void Glyph(Framebuffer& fb, unsigned char ch, int left, int top, int colour) {
  fb.Bits8(left, top, Font8x8() + ch * 8, 8, colour);
}

}  // namespace

// The tens digit of the minutes is read apart from the rest. "4903.50N" gives 49 + (0 + 3.50) / 60
// = 49.058, and "07201.75W" gives 72.029. Only S and E change the sign; another letter there
// leaves the value positive.
void StationPosition(std::string_view line, double& lat, double& lon) {
  auto num = [&](int col, int n) {
    // At most 4 characters, blanks read as zeros (the ambiguous digits); Val reads the usual form,
    // digits with at most one point, without its general path.
    const std::string_view field = MidView(line, col, n);
    char s[8];
    size_t k = 0;
    for (; k < field.size() && k < sizeof s; ++k) s[k] = field[k] == ' ' ? '0' : field[k];
    return Val(std::string_view(s, k));
  };
  lat = num(19, 2) + (10 * num(21, 1) + num(22, 4)) / 60;
  if (std::toupper(static_cast<unsigned char>(At(line, 26))) == 'S') lat = -lat;
  lon = num(28, 3) + (10 * num(31, 1) + num(32, 4)) / 60;
  if (std::toupper(static_cast<unsigned char>(At(line, 36))) == 'E') lon = -lon;
}

// A mark of 'A' decides the colour before anything else is looked at. Otherwise the report type
// picks it, with 12 for unlisted types, and a tag in columns 51-54 overrides that.
int StationColour(std::string_view line) {
  if (At(line, 10) == 'A') return 12;
  int colour = 12;
  switch (At(line, 11)) {
    case '@':
    case '=': colour = 15; break;
    case '*': colour = 13; break;
    case '[':
    case '/':
    case '>':
    case '!': colour = 7; break;
    case '_': colour = 1; break;
    case '+': colour = 14; break;
    // PlotStation treats colour 8 as faded, so a line that keeps this colour gets no dead
    // reckoning, storm circles or heading line.
    case '-': colour = 8; break;
    default: break;
  }
  const std::string_view mice = MidView(line, 51, 4);
  if (mice == "/M7/") colour = 12;
  else if (mice == "/M6/") colour = 4;
  else if (mice == "/M5/") colour = 14;
  else if (mice == "/M4/") colour = 6;
  return colour;
}

// Both times become hours counted from the start of the month. At day 5, 12:30 the clock is 132.5;
// the stamp "051145z" is 131.75, an age of 0.75. A stamp ending in 'h' has no day and borrows the
// current one.
double StationAge(const Zorp& z, std::string_view stamp) {
  const std::string& zs = z.stn.ZuluStamp;
  const double day = Val(MidView(zs, 1, 2));
  const double now = day * 24 + Val(MidView(zs, 3, 2)) + Val(MidView(zs, 5, 2)) / 60;
  double then = 0;
  if (At(stamp, 7) == 'h') {
    then = day * 24 + Val(MidView(stamp, 1, 2)) + Val(MidView(stamp, 3, 2)) / 60;
  } else {
    then = Val(MidView(stamp, 1, 2)) * 24 + Val(MidView(stamp, 3, 2)) + Val(MidView(stamp, 5, 2)) / 60;
    if (At(stamp, 7) == '/') then += z.set.TimeZone;  // a local-time stamp
  }
  double age = now - then;
  // A month counts as 30 days: on day 1 at 00:00 (24) a stamp of day 30, 23:00 (743) gives -719,
  // which becomes 1 hour. A stamp up to twelve hours ahead falls through to the limit below and
  // counts as age 0.
  if (age < -12) age += 24 * 30;  // the stamp is from the previous month
  return std::max(age, 0.0);
}

// The answer for a "DFS" extension depends on PhgMode, so it can change without the line changing.
double PhgRange(const Zorp& z, std::string_view ext) { return ReadPhg(z, ext).range; }

// The symbol is written into a padded copy, so the table row stays as it is and columns 27 and 37
// exist even for a short line. A row outside the table matches nothing.
bool FilterMatch(Zorp& z, std::string_view filter, int row, std::string_view symbol) {
  if (row < 0 || row >= z.stn.LineRows()) return false;
  std::string line = PadTo(z.stn.Line(row), 80);
  line[26] = At(symbol, 1);
  line[36] = At(symbol, 2);
  return LineMatchesFilter(filter, line);
}

// Named classes are tried first; what remains must equal the table and code exactly, so "\#" does
// not match an overlaid "3#". An empty or unknown filter matches nothing.
bool LineMatchesFilter(std::string_view filter, std::string_view line) {
  const char t = At(line, 27), c = At(line, 37);
  if (filter == "DoD") return IsDigi(t, c);
  if (filter == "DoW") return IsWeather(t, c);
  if (filter == "DoM") return IsMobile(t, c);
  if (filter == "DoN") return IsMobile(t, c) || IsWeather(t, c);
  if (filter == "DoT") return true;
  if (filter == "spcl") return Has("TASR", At(line, 10));
  if (filter == "obj") return At(line, 11) == '+' || At(line, 11) == '*';
  return filter.size() == 2 && filter[0] == t && filter[1] == c;
}

void DrawSymbol(Zorp& z, std::string_view symbol, double x, double y, int colour) {
  Framebuffer& fb = z.io.screen();
  // The test uses rounded text cells: x = 3 rounds to column 0 and is skipped, while x = 640 is
  // column 80 and is drawn.
  const int col = Round(x / 8), row = Round(y / z.view.CellHeight);
  if (col < 1 || col > 80 || row < 1 || row > z.ui.ScreenRows) return;
  const int cx = Pix(x), cy = Pix(y);
  const char t = At(symbol, 1), c = At(symbol, 2);
  colour &= 15;
  if (t == '/' && c == '/') {  // the plain dot
    fb.Box(cx - 1, cy - 1, cx + 1, cy + 1, colour, true);
    return;
  }
  const int half = z.view.SymbolScale > 1 ? 6 : 5;
  if (Primary(t)) {
    // The black fill clears the map behind the glyph; the second call adds only the outline.
    fb.Box(cx - half, cy - half, cx + half, cy + half, 0, true);
    fb.Box(cx - half, cy - half, cx + half, cy + half, colour);
    Glyph(fb, static_cast<unsigned char>(c), cx - 3, cy - 3, colour);
    return;
  }
  // The alternate table is drawn inverse; an overlay character takes the place of the code.
  fb.Box(cx - half, cy - half, cx + half, cy + half, colour, true);
  // "3#" shows the 3, but an overlay character on a code outside the list leaves the code itself
  // visible.
  const bool overlay = OverlayChar(t) && Has(kOverlayCodes, c);
  Glyph(fb, static_cast<unsigned char>(overlay ? t : c), cx - 3, cy - 3, 0);
}

// Labels keep clear of the top row, the bottom rows and the side margins. The text starts three
// columns right of the symbol and is cut to the room left before x = 616: at x = 600 two
// characters remain.
void CallLabel(Zorp& z, double x, double y, std::string_view symbol, std::string_view text, int colour) {
  const double h = z.view.CellHeight;
  if (!(y > h && y < (z.ui.ScreenRows - 2) * h && x > 8 && x < 616)) return;
  int row = Round((y + 1) / h);
  // Alternate symbols get their label one row lower, except "\m", whose text PlotStation moves
  // sideways instead.
  if (Alternate(At(symbol, 1)) && !(At(symbol, 1) == '\\' && At(symbol, 2) == 'm')) ++row;
  const int col = Round(x / 8 + 3);
  const std::string_view label = LeftView(RTrimView(text), std::max(0, Round((616 - x) / 8)));
  Framebuffer& fb = z.io.screen();
  if (row >= 1 && row <= fb.Rows() && col >= 1 && col <= 80 && !label.empty())
    fb.TextAt(row, col, label, colour & 15, 0);
}

void FilterNotice(Zorp& z) {
  const std::string& f = z.maps.StationFilter;
  std::string cls;
  if (f == "DoD") cls = "Digis & Gates";
  else if (f == "DoM") cls = "Mobiles";
  else if (f == "DoW") cls = "WEATHER";
  else if (f == "DoN") cls = "Mobiles and WX";
  else if (f == "spcl") cls = "SPECIAL SYMBOLS";
  if (!cls.empty()) {
    ShowSlot(z, Slot::WideTop, "Displaying ONLY " + cls);
    return;
  }
  ShowSlot(z, Slot::WideTop, "Displaying ONLY     Symbols");
  // A two-character filter has no class name, so the symbol itself is shown, after the text so
  // that the text cannot overwrite it.
  if (f.size() == 2) DrawSymbol(z, f, 228, 8 + z.view.CellHeight / 2, 15);
}

// The result is true once the symbol or ambiguity box step is reached, even if DrawSymbol then
// finds its cell off the screen. PhgMode 2 skips that step, so it returns false there although
// circles may have been drawn. line refers into the table, so nothing called below may move or
// replace rows while it is in use.
bool PlotStation(Zorp& z, int row, std::string_view filter) {
  if (row < 0 || row >= z.stn.LineRows()) return false;
  // Drawing reads the table and never writes it: the row is read in place.
  const std::string& line = z.stn.Line(row);
  const ViewState& v = z.view;
  const MapsState& m = z.maps;
  const double range = z.set.ViewRange;
  const char table = At(line, 27), code = At(line, 37);
  const std::string symbol{table, code};

  // Position ambiguity: the blanked digits of the latitude, shown as a box of that many minutes.
  double a = 0;
  // Hundredths of "00" in both latitude and longitude are taken as a position given to whole
  // minutes. The range limits leave a at 0 in wider views, where the ordinary symbol is drawn.
  if (range <= 4 && MidView(line, 24, 2) == "00") a = MidView(line, 34, 2) == "00" ? 1 : 0;
  else if (range <= 1 && At(line, 25) == ' ') a = 0.1;
  else if (range <= 4 && MidView(line, 24, 2) == "  ") a = 1;
  else if (range <= 32 && At(line, 22) == ' ') a = 10;
  else if (range <= 256 && MidView(line, 21, 2) == "  ") a = 60;

  double lat = 0, lon = 0;
  StationPosition(line, lat, lon);
  // Brings the station to the same side of the date line as the view: with the view at 179 and the
  // station at -179 the difference is 358, so lon becomes 181.
  if (z.set.ViewLon - lon > 270) lon += 360;
  else if (z.set.ViewLon - lon < -270) lon -= 360;

  const bool area = table == '\\' && code == 'l';
  const bool onScreen =
      std::fabs(z.set.ViewLon - lon) < range / (v.CosLat * 40) && std::fabs(z.set.ViewLat - lat) < range / 50;
  // An area object goes on even when its own point is outside the view, because its shape may
  // reach into it.
  if (!onScreen && !area) return false;

  int colour = StationColour(line);
  const bool weather = code == '_' || code == 'W';
  std::string label = Left(line, 9);
  bool weatherLabel = false;
  if (weather) {
    colour = Has("WTN", table) ? 10 : 9;
    // Starts as the normal weather colour, which stands if the check leaves it alone. The check
    // runs before the filter, so a weather station that is in view but hidden is checked too.
    int alarm = colour;
    WeatherAlarmCheck(z, line, alarm);
    colour = alarm;
    const int mode = ClampToInt(z.set.CallFormat);
    if (mode != 0 && mode != 3) {
      label = WeatherLabel(z, line);
      weatherLabel = true;
    }
  }
  if (table == '/' && code == '#') colour = 10;
  const bool object = At(line, 11) == '*' || At(line, 11) == '+';
  // The Special and Master (NetMode 1) operating modes keep every station bright.
  if (m.FadeMinutes != 0 && z.set.SpecialMode == 0 && z.set.NetMode != 1 && !object &&
      StationAge(z, MidView(line, 12, 7)) > m.FadeMinutes / 60.0) {
    colour = 8;
  }

  // Blank position fields read as zero, so a zero in either coordinate is taken as no position.
  if (lat == 0 || lon == 0) return false;
  // A station the filter rejects is still plotted when its mark column is not blank or the page
  // key is "*".
  if (!m.ShowAllStations && !LineMatchesFilter(filter, line) && At(line, 10) == ' ' && z.ui.PageKey != "*")
    return false;
  // Replay replaces every earlier colour, the faded 8 included, so the tests for 8 below no longer
  // hold anything back.
  if (m.ReplayPlot) colour = m.DimMap ? 1 : 11;

  Pixel p = ScreenPoint(z, lat, lon);
  // In the tilted view a station with an altitude is placed by height alone above a base line.
  // With LabelLevel, VScale and RowScale at 1, 100 above GroundLevel lifts it 23.4 pixels, to y =
  // 268.6; above y = 238 it is dropped.
  if (v.TiltView) {
    const int at = Instr(38, line, "/A=");
    if (at > 37) {
      const double h = std::max(0.0, Val(Mid(line, at + 3, 6)) - z.set.GroundLevel);
      const double dy = h / (10000 * v.LabelLevel) * 292 * v.VScale * 8;
      p.y = 292 * v.RowScale - dy;
      if (p.y < 238 * v.RowScale) return false;
    }
  }

  double course = 0, speed = 0;
  // An area object's extension holds its shape, which reads like a course and speed but is none.
  const bool moving = !area && CourseSpeed(line, course, speed);
  if (z.set.DeadReckoning != 0 && moving && (course != 0 || speed != 0) && !weather && colour != 8) {
    const double d = speed * StationAge(z, MidView(line, 12, 7));
    // Speed times age is the distance run: 60 for half an hour is 30, projected at range 16
    // because it is under 32. Beyond twice the range the station stays where it last reported.
    // Only p moves; the range and storm circles below still use the reported lat and lon.
    if (d < 2 * range) {
      double dlat = 0, dlon = 0;
      PointAtBearing(z, lat, lon, course, d, dlat, dlon);
      p = ScreenPoint(z, dlat, dlon);
      if ((colour == 7 || colour == 15) && At(line, 11) == '@') colour = 11;
    }
  }
  Framebuffer& fb = z.io.screen();
  const double pixPerMile = v.PixPerDeg * 1.3714 / 60;
  if (m.PhgMode != 0) {
    const Phg phg = ReadPhg(z, Mid(line, 38, 7));
    if (phg.present && phg.range > 0) {
      double clat = lat, clon = lon;
      // A directional station's circle is shifted a third of its range that way: range 9 and
      // direction 90 put the centre 3 miles east.
      if (phg.direction != 0) PointAtBearing(z, lat, lon, phg.direction, phg.range / 3, clat, clon);
      const Pixel c = ScreenPoint(z, clat, clon);
      const int circleColour = m.PhgMode == 2 ? DfStrengthColour(z, row) : colour;
      fb.Circle(Pix(c.x), Pix(c.y), Pix(std::min(phg.range * pixPerMile, 5000.0)), circleColour & 15,
                v.VScale / 1.3714);
    }
  }

  if (At(line, 11) == '@' && colour != 8) {
    double stormCourse = course, stormSpeed = speed;
    // The place where the two letters are found is itself the colour: "TD" gives 9, "HC" 12 and
    // "TS" 14. They are looked for after the course and speed, then at column 38, where there is
    // no course or speed to use. The size tests stop a single letter at the end of a line from
    // matching.
    int at = Instr(std::string("%%%%%%%%TD HCTS"), Mid(line, 46, 2));
    if (at == 0 || Mid(line, 46, 2).size() < 2) {
      at = Instr(std::string("%%%%%%%%TD HCTS"), Mid(line, 38, 2));
      stormCourse = stormSpeed = 0;
    }
    if (at > 0 && Mid(line, 38, 2).size() == 2) colour = at;
    double wlat = lat, wlon = lon;
    PointAtBearing(z, lat, lon, stormCourse + 90, stormSpeed, wlat, wlon);
    const Pixel c = ScreenPoint(z, wlat, wlon);
    for (const auto& [mark, circleColour] : {std::pair{'>', 12}, std::pair{'&', 14}}) {
      const int pos = Instr(40, line, std::string(1, mark));
      if (pos == 0) continue;
      const double wind = Val(Mid(line, pos + 1, 3));
      if (wind != 0) {
        // The radius comes from the wind less the storm's own speed: ">080" in a storm moving at
        // 10 is drawn for 70.
        fb.Circle(Pix(c.x), Pix(c.y), Pix(std::min(std::fabs(wind - stormSpeed) * v.PixPerDeg / 51, 5000.0)),
                  circleColour, v.VScale / 1.3714);
      }
    }
  }

  if (area && m.PhgMode != 2) DrawAreaShape(z, row, p.x, p.y);

  bool drawn = false;
  // Area objects can lie far outside the view; the limit keeps such points out of the drawing
  // calls.
  if (m.PhgMode != 2 && std::fabs(p.x) < 8000 && std::fabs(p.y) < 8000) {
    if (a == 0) {
      DrawSymbol(z, m.DotsOnly ? "//" : symbol, p.x, p.y, colour);
    } else {
      // a is in minutes, so a / 120 is half the box in degrees: 10 minutes reach 1/12 degree to
      // each side.
      const double hh = a / 120 * v.VPixPerDeg, hw = a / 120 * v.PixPerDeg * v.XAspect;
      fb.Box(Pix(p.x - hw), Pix(p.y - hh), Pix(p.x + hw), Pix(p.y + hh), colour & 15);
    }
    drawn = true;
  }

  // Length grows with the logarithm of speed: about 6 pixels at 0 and 37 at 60. Course 0 counts as
  // unknown, so north has to come as 360. The angle is turned from compass to screen: course 90
  // gives th = 0, pointing right.
  if (m.ShowHeadings && moving && course != 0 && speed >= 0 && colour != 8 && !(weather && speed == 0)) {
    const double len = std::log(speed + 2) * 9, th = (90 - course) / 57.3;
    fb.Line(Pix(p.x), Pix(p.y), Pix(p.x + std::cos(th) * len / v.CosLat), Pix(p.y - std::sin(th) * len * v.VScale),
            colour == 1 ? 8 : 15);
  }
  if (code == '\\') DfBearingLine(z, row, p.x, p.y);

  if (m.ShowCalls || weatherLabel) {
    double lx = p.x;
    if (table == '\\' && code == 'm') {
      const std::string comment = Mid(line, 38);
      const int open = Instr(comment, "{"), close = Instr(comment, "}");
      if (open > 0 && close > open) {
        label = Mid(comment, open + 1, close - open - 1);
        // A three-character text moves 24 pixels left, which cancels CallLabel's three-column
        // offset and starts it at the symbol's own column.
        lx -= static_cast<double>(label.size()) * 8;
      }
    }
    CallLabel(z, lx, p.y, symbol, label, colour);
  }
  return drawn;
}

void PlotAllStations(Zorp& z) {
  // StnCount is the last row, not a count to stop before. Later rows draw over earlier ones.
  for (int i = 0; i <= z.stn.StnCount; ++i) PlotStation(z, i, z.maps.StationFilter);
}

}  // namespace zorp
