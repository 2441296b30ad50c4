// Area objects and the dialogue that completes a position report before it is stored.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/map_drawing.h"
#include "maps/map_view.h"
#include "maps/overlays.h"
#include "maps/plot.h"
#include "sensors/df_report.h"

namespace zorp {

namespace {

// Corners are in screen pixels held as fractions, so they may lie far off the raster. Pix turns
// them into whole pixels only when a line is drawn.
struct Point {
  double x = 0, y = 0;
};

// A polygon's edges; filled by horizontal spans (even-odd), clipped to the screen, so a shape far
// larger than the screen costs no more than one screen of spans.
void Polygon(Framebuffer& fb, const std::vector<Point>& pts, int colour, bool filled) {
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = pts[i];
    const Point& b = pts[(i + 1) % n];
    fb.Line(Pix(a.x), Pix(a.y), Pix(b.x), Pix(b.y), colour);
  }
  // With fewer than three corners there is nothing to fill, and the return also keeps the pts[0]
  // below from reading an empty list.
  if (!filled || n < 3) return;
  double top = pts[0].y, bottom = pts[0].y;
  for (const Point& p : pts) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Limiting the rows to the raster before the loop bounds the work: a shape from y = -5000 to
  // 5000 is scanned over the screen's rows only.
  const int y0 = std::max(0, ClampToInt(std::ceil(top)));
  const int y1 = std::min(fb.Height() - 1, ClampToInt(std::floor(bottom)));
  std::vector<double> xs;
  for (int y = y0; y <= y1; ++y) {
    xs.clear();
    // Each row is sampled at its middle.
    const double yc = y + 0.5;
    for (size_t i = 0; i < n; ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % n];
      // A corner exactly on the sample line counts as being on one side only, so a closed outline
      // gives an even number of crossings. Level edges are skipped here too, which keeps b.y - a.y
      // below from being zero.
      if ((a.y <= yc) == (b.y <= yc)) continue;
      xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are taken in pairs, entry then exit. Crossings at 10, 20, 30 and 40 fill
    // 10-20 and 30-40 and leave the notch between them open.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Clipping makes l greater than r for a span wholly off one side, so it is dropped. A span
      // of 700 to 900 becomes 700 to 640.
      const double l = std::max(xs[i], -1.0), r = std::min(xs[i + 1], 640.0);
      if (l <= r) fb.Line(Pix(l), y, Pix(r), y, colour);
    }
  }
}

// One point every 5 degrees. The first is not repeated at the end because Polygon joins the last
// corner back to it.
std::vector<Point> CirclePoints(double cx, double cy, double r) {
  std::vector<Point> pts;
  constexpr int kSteps = 72;
  for (int i = 0; i < kSteps; ++i) {
    const double a = i * 2 * 3.14159265358979 / kSteps;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// Shows the report as it stands on the row above the bottom one. The label's 6 characters and 74
// of the line fill the 80 columns. A row outside the screen's text rows is skipped.
void ShowPos(Zorp& z, const std::string& line) {
  Framebuffer& fb = z.io.screen();
  const int row = z.ui.ScreenRows - 1;
  if (row >= 1 && row <= fb.Rows()) fb.TextAt(row, 1, " POS: " + Left(line, 74), fb.Foreground());
}

// Uses the same row as ShowPos and pads to 80 so nothing of the old line shows through; the next
// ShowPos replaces the warning.
void Warn(Zorp& z, const std::string& text) {
  Framebuffer& fb = z.io.screen();
  const int row = z.ui.ScreenRows - 1;
  if (row >= 1 && row <= fb.Rows()) fb.TextAt(row, 1, PadTo(text, 80), 14);
}

// Line prompt; answer is upper-cased, empty for Enter; the raw text is in z.ui.RawLine.
std::string Ask(Zorp& z, const std::string& prompt, double* number = nullptr) {
  std::string answer;
  // Callers that want only the text pass no number, and this local then takes what AskLine puts
  // there.
  double unused = 0;
  AskLine(z, answer, number ? *number : unused, prompt);
  return answer;
}

// A "{w}" half-width at the start of an area line's comment, as the area dialogue writes it.
size_t HalfWidthLength(const std::string& comment) {
  // The length counts both braces: "{010}Lake" gives 5. Without a closing brace the result is 0,
  // so a comment that merely starts with a brace is kept whole.
  if (At(comment, 1) != '{') return 0;
  const size_t close = comment.find('}');
  return close == std::string::npos ? 0 : close + 1;
}

// In game mode a report is not edited: it gets the next move number at column 45, and each station
// row below the own one (row 0) that has '+' in column 11 gets '*' in column 18.
void GameMove(Zorp& z, std::string& line) {
  ++z.rx.MyMove;
  line = Left(PadTo(line, 80), 80);
  SetMid(line, 45, "Move #" + NumText(z.rx.MyMove));
  StationTable& t = z.stn;
  for (int row = 1; row <= t.StnCount && row < t.LineRows(); ++row) {
    std::string& l = t.Line(row);
    if (At(l, 11) == '+') SetMid(l, 18, "*");
  }
}

}  // namespace

// The inverse of the square law in AreaShape, which gives small shapes finer steps than large
// ones. Half a degree gives sqrt(751), about 27, and 27 * 27 / 1500 reads back as 0.486 degrees.
// The sign is lost; 99 is reached at about 6.53 degrees and also stands for a value that is not
// finite.
int AreaOffsetCode(double degrees) {
  if (!std::isfinite(degrees)) return 99;
  return ClampToInt(std::sqrt(std::fabs(degrees) * 1500 + 1), 0, 99);
}

// Reads back what EditReport writes from column 38. "425/512" is type 4, latitude code 25, colour
// 5 and longitude code 12, so the far corner lies 625 / 1500 = 0.417 degrees north and 144 / 1500
// = 0.096 degrees of longitude away.
AreaGeometry AreaShape(const Zorp& z, std::string_view line) {
  AreaGeometry g;
  const double c = Val(Mid(line, 38, 3));
  double s = Val(Mid(line, 42, 3));
  // Column 41 is the tens digit of the colour, or '/' when there is none: "1512" gives colour 15
  // and longitude code 12.
  if (At(line, 41) == '1') s += 1000;
  g.type = static_cast<int>(c / 100);
  const double yy = c - 100 * g.type;
  g.colour = static_cast<int>(s / 100);
  const double xx = s - 100 * g.colour;
  double lat = 0, lon = 0;
  StationPosition(line, lat, lon);
  const double farLat = lat + yy * yy / 1500;
  // Longitudes grow westward, so the far corner is west of the position except for type 6, the
  // line that leans the other way.
  const double farLon = g.type == 6 ? lon - xx * xx / 1500 : lon + xx * xx / 1500;
  g.farX = XOf(z, farLon);
  g.farY = YOf(z, farLat);
  const std::string comment = Mid(line, 46);
  const int open = Instr(comment, "{");
  // The stored half-width becomes pixels at the present range, so doubling the range halves it. A
  // range of zero would divide by zero and leaves the default.
  if (open > 0 && z.set.ViewRange > 0) g.halfWidth = Val(Mid(comment, open + 1)) / z.set.ViewRange * 182;
  return g;
}

// x and y are the position's own pixels; the opposite corner comes from AreaShape. For box, circle
// and triangle the filled form is the outline's type plus 5.
void DrawAreaShape(Zorp& z, int row, double x, double y) {
  if (row < 0 || row >= z.stn.LineRows()) return;
  const AreaGeometry g = AreaShape(z, z.stn.Line(row));
  Framebuffer& fb = z.io.screen();
  // Two colour digits can reach 19, beyond the 16 colours.
  const int colour = std::clamp(g.colour, 0, 15);
  const double fx = g.farX, fy = g.farY;
  switch (g.type) {
    case 4:
    case 9:  // the box spanned by the position and the far corner
      Polygon(fb, {{x, y}, {fx, y}, {fx, fy}, {x, fy}}, colour, g.type == 9);
      break;
    case 0:
    case 5:  // centred on the position, through the far corner
      Polygon(fb, CirclePoints(x, y, std::hypot(fx - x, fy - y)), colour, g.type == 5);
      break;
    case 3:
    case 8:  // base along the position's latitude, apex at the far corner's
      Polygon(fb, {{x, y}, {fx, y}, {(x + fx) / 2, fy}}, colour, g.type == 8);
      break;
    case 1:
    case 6: {
      fb.Line(Pix(x), Pix(y), Pix(fx), Pix(fy), colour);
      const double len = std::hypot(fx - x, fy - y);
      if (g.halfWidth > 0 && len > 0) {
        // The line's unit normal times the half-width. For a line of 30 across and 40 down (length
        // 50) and a half-width of 10 this is (-8, 6), added on one side and subtracted on the
        // other.
        const double nx = -(fy - y) / len * g.halfWidth, ny = (fx - x) / len * g.halfWidth;
        Polygon(fb, {{x + nx, y + ny}, {fx + nx, fy + ny}, {fx - nx, fy - ny}, {x - nx, y - ny}}, colour, false);
      }
      break;
    }
    default: break;  // no shape: only the symbol marks it
  }
}

// The dialogue works on the copy l; the caller's line is replaced only on the final Y, and a false
// return leaves it untouched.
bool EditReport(Zorp& z, std::string& line) {
  if (z.rx.GameMode) {
    GameMove(z, line);
    return true;
  }
  // Exactly 80 columns, so the fixed indexes below exist. Index 26 is column 27 and index 36 is
  // column 37.
  std::string l = Left(PadTo(line, 80), 80);
  const bool own = Left(l, 9) == Left(PadTo(z.stn.Line(0), 9), 9);
  ShowPos(z, l);

  std::string symbol, name;
  ChooseSymbol(z, symbol, name);
  if (symbol.size() == 2) {
    l[26] = symbol[0];
    l[36] = symbol[1];
  }

  const std::string kind = Mid(l, 38, 3);
  const char sep = At(l, 41);
  const bool courseSpeed = sep == '/' || sep == '@' || sep == '1';
  std::string course = courseSpeed ? Mid(l, 38, 3) : "000";
  std::string speed = courseSpeed ? Mid(l, 42, 3) : "000";
  // Where the free comment begins: column 46 after a seven-column extension and its separator, or
  // 38 when there is no extension. Each branch that writes an extension moves it to 46.
  int start = (kind == "PHG" || kind == "DFS" || kind == "Rng" || courseSpeed) ? 46 : 38;

  const char code = l[36];
  std::string halfWidth;
  if (code != 'l') {
    if (const std::string a = Ask(z, "Enter new COURSE [" + course + "]"); !a.empty()) {
      // Keeps three digits: "45" becomes "045" and "1234" becomes "234".
      course = Right("000" + a, 3);
      SetMid(l, 38, course + "/");
      start = 46;
      ShowPos(z, l);
      if (own) z.gps.OwnHeading = Val(course);
    }
    if (const std::string a = Ask(z, "Enter new SPEED  [" + speed + "]"); !a.empty()) {
      speed = Right("000" + a, 3);
      SetMid(l, 41, "/" + speed + "/");
      start = 46;
    }
  } else {
    const ViewState& v = z.view;
    // The size of the shape is the cursor's distance from the centre of the view in each
    // direction.
    const int xx = AreaOffsetCode(z.set.ViewLon - v.CursorLon);
    const int yy = AreaOffsetCode(z.set.ViewLat - v.CursorLat);
    // The dialogue goes on after the warning, with 99 stored as the size.
    if (xx == 99 || yy == 99) {
      Warn(z, "WARNING:  Size truncated to 400 miles. ");
      Cue(z, 1);
    }
    std::string key;
    AskKey(z, key, "Type of AREA:  Box, Circle, Line, or Triangle");
    std::string type;
    if (key == "B") type = "4";
    else if (key == "C") type = "0";
    else if (key == "L") type = "1";
    else if (key == "T") type = "3";
    if (type != "1") {
      std::string fill;
      AskKey(z, fill, "Fill it with color [N]");
      // "4" becomes "9", "0" becomes "5" and "3" becomes "8", the filled types of DrawAreaShape.
      if (fill == "Y" && !type.empty()) type = std::string(1, static_cast<char>(type[0] + 5));
    } else {
      double w = 0;
      if (!Ask(z, "Enter half-width if box either-side-of-line or ENTER if none", &w).empty()) {
        halfWidth = "{" + Fmt0(w, 3) + "}";
      }
      // A cursor west of the centre needs the far end to the east, and type 6 is the one for which
      // AreaShape subtracts the longitude offset.
      if (v.CursorLon > z.set.ViewLon) type = "6";
    }
    std::string colour = Ask(z, "Select color.  (0 to 8 are dim, 9 to 15 are bright)");
    colour = Left(Trim(colour), 2);  // two columns hold it: more would shift the east-west offset
    if (colour.empty()) colour = "5";
    if (colour.size() == 1) colour = "/" + colour;
    // A box with codes 27 and 30 in colour 5 is written "427/530". Without a chosen type the first
    // three columns get the course instead.
    SetMid(l, 38, (type.empty() ? course : type + Fmt0(yy, 2)) + colour + Fmt0(xx, 2));
    start = 46;
  }
  const bool df = code == '\\';
  if (df) {
    EnterDfReport(z, l);
    start = 46;
  }

  ShowPos(z, l);
  std::string prompt = "Enter new/modified  comments ";
  if (df) {
    prompt += "for  this Direction Finder";
    start = 54;
  } else {
    prompt += start == 38 ? "(or ENTER)" : "(or ENTER if same)";
  }
  const std::string typed = Ask(z, prompt);
  const std::string raw = typed.empty() ? std::string() : z.ui.RawLine;
  // A typed PHG or Rng value takes the place of the extension itself, so it goes to column 38. The
  // padding keeps Enter and one- or two-letter comments from matching.
  if (Instr(std::string("PHG-Rng"), Left(raw + "xxx", 3)) > 0) start = 38;
  std::string comment = raw.empty() ? Mid(l, start) : raw;
  // A new half-width replaces the one the old comment began with, rather than stacking up.
  if (!halfWidth.empty() && raw.empty()) comment = comment.substr(HalfWidthLength(comment));
  l = Left(Left(l, start - 1) + halfWidth + comment + std::string(42, ' '), 80);
  l = PadTo(l, 80);

  ShowPos(z, l);
  l[9] = '%';
  const std::string when = Ask(z, "Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, End with z if ZULU");
  if (when.empty()) {
    SetMid(l, 12, z.stn.ZuluStamp);
  } else if (when != "S") {
    // The raw text is used because its ending matters. The field is six digits and a 'z' or a
    // blank: "1430" is stored as "001430 ". An answer of S leaves the old time.
    std::string t = Trim(z.ui.RawLine);
    const char last = t.empty() ? ' ' : t.back();
    if (last != 'z' && last != 'Z') t += " ";
    SetMid(l, 12, Right("000000" + t, 7));
  }

  ShowPos(z, l);
  // Other keys sound a cue and ask again, at most 99 times, so the loop ends even if no valid key
  // arrives.
  for (int i = 0; i < 99 && !z.io.Ending(); ++i) {
    ShowPromptNotice(z, "New position report correct and accurate (y/n)");
    std::string key;
    WaitKey(z, key);
    if (key == "Y") {
      line = l;
      return true;
    }
    if (key == "N") return false;
    Cue(z, 1);
  }
  return false;
}

}  // namespace zorp
