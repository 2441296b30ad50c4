// The bearing report and the power/height/gain field of the own station line, typed or from a unit.
#include "sensors/df_report.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "sensors/direction_finding.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// Writes direction-finding reports and antenna fields into fixed columns of an 80-character
// station line, columns counted from 1. A unit's averaged samples arrive through BuildDfReport and
// an operator's bearing through EnterDfReport; both end in SetReport and so share one layout. A
// typed bearing also starts the time that CancelStaleBeamHeading checks, while a typed 0 goes to
// EncodePhgDfs instead.
double Now(Zorp& z) { return z.io.clock().Timer(); }

// Yields one character whatever the size of v: 12 would give '1', so a value must be below 10 to
// come through whole.
char FirstDigit(double v) { return At(NumTrim(std::floor(v)), 1); }

// Leaves a DF-plot object where a moving station took its bearing, so the bearing stays plotted
// there after the station has moved on.
void LeaveDfPlot(Zorp& z, const std::string& line) {
  StationTable& t = z.stn;
  // FindStation and AddStation work through CurStn, so the caller's row is put back at the end.
  const int savedRow = t.CurStn;
  z.df.PlotCounter += 1;
  const std::string name = PadTo(OwnCallLetters(z) + NumTrim(z.df.PlotCounter), 9);
  FindStation(z, name);
  if (t.CurStn < 0) AddStation(z, name);
  if (t.CurStn >= 0) {
    // The name and " *" fill columns 1 to 11, so the copied text keeps its columns from 12 on.
    std::string obj = PadTo(name + " *" + Mid(line, 12), 80);
    SetMid(obj, 42, "000");
    t.Line(t.CurStn) = obj;
    t.IndexRow(t.CurStn);
  }
  t.CurStn = savedRow;
}

// The text of the line from column 45 on, blank to the end of the line.
void SetReport(std::string& line, std::string_view text) {
  line.resize(80, ' ');
  SetMid(line, 37, "\\");
  SetMid(line, 45, PadTo(text, 36));
}

}  // namespace

char RangeDigit(const Zorp& z) {
  const double range = z.set.ViewRange;
  // The negated test also catches a NaN; below 1 the logarithm would be negative.
  if (!(range >= 1)) return '0';
  // The small addition keeps an exact power of two from being floored one too low: 8 gives 3, 100
  // gives 6.
  return FirstDigit(std::log2(range) + 0.00001);
}

void BuildDfReport(Zorp& z, double bearing, double hits, double quality, std::string_view tag,
                   std::string& stationLine) {
  // Turns a vehicle-relative bearing into a true one: 90 at heading 300 makes 390, written as 030.
  bearing += z.gps.OwnHeading;
  if (bearing > 360) bearing -= 360;
  if (bearing == 0) bearing = 1;
  std::string report = Fmt0(bearing, 3) + "/";
  report += FirstDigit(hits);
  report += RangeDigit(z);
  report += FirstDigit(quality);
  SetReport(stationLine, "/" + report + std::string(tag));

  Framebuffer& fb = z.io.screen();
  const int saved = fb.Foreground();
  fb.Color(13);
  ShowSlot(z, Slot::WideTop, "DF Bearing and Hits-Quality = " + report);
  fb.Color(saved);

  // SetReport leaves the speed in columns 42 to 44 alone, and running last lets the plot copy the
  // new report.
  if (Val(Mid(stationLine, 42, 3)) > 0 && z.set.GpsSource != 0) LeaveDfPlot(z, stationLine);
}

std::string NormalizeBearing(Zorp& z, std::string_view text) {
  const char last = text.empty() ? '\0' : text.back();
  const bool relative = last == 'R', magnetic = last == 'M';
  const double number = Val(relative || magnetic ? text.substr(0, text.size() - 1) : text);
  double bearing = number;
  if (relative) {
    bearing = z.gps.OwnHeading + number;
    // Heading 0 means not known; the resulting "000" makes EnterDfReport leave the line unchanged.
    if (z.gps.OwnHeading == 0) {
      bearing = 0;
      ShowPromptNotice(z, "Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!");
      Cue(z, 1);
      TncPause(z, 2);
    }
  } else if (magnetic) {
    bearing = number + z.set.MagVariation;
  }
  if (bearing > 360) bearing -= 360;
  // A westerly variation can take a small magnetic bearing below north.
  if (bearing < 0) bearing += 360;
  return Fmt0(bearing, 3);
}

void EnterDfReport(Zorp& z, std::string& stationLine) {
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)");
  if (answer.empty()) return;
  if (Trim(answer) == "0") {
    EncodePhgDfs(z, stationLine, false);
    stationLine.resize(80, ' ');
    SetMid(stationLine, 45, "/       /");
    return;
  }
  const std::string bearing = NormalizeBearing(z, Trim(answer));
  if (bearing == "000") return;
  std::string quality;
  AskKey(z, quality, "Enter Quality (1 to 8) [8]");
  if (quality.empty()) quality = "8";
  if (quality.size() != 1 || quality[0] < '0' || quality[0] > '9') quality = "?";
  // The eight characters before "/DFreport" put it at column 53, where CancelStaleBeamHeading
  // looks for it.
  SetReport(stationLine, "/" + bearing + "/9" + std::string(1, RangeDigit(z)) + quality + "/DFreport");
  z.df.TypedBearingTime = Now(z);
  z.sched.PosPeriod = 5;
  z.sched.PosDue = Now(z);
}

void EncodePhgDfs(Zorp& z, std::string& stationLine, bool isPhg) {
  // The defaults equal the encoded prompt values: 10 watts gives 3, 20 feet gives 1.
  double first = 3, height = 1, gain = 3, direction = 0;
  std::string answer;
  double v = 0;
  auto ask = [&](std::string_view prompt) {
    answer.clear();
    v = 0;
    AskLine(z, answer, v, prompt);
    return !answer.empty();
  };
  if (isPhg) {
    if (ask("XMIT power in watts [10]")) first = std::floor(std::sqrt(std::max(v, 0.0)));
  } else if (ask("Signal strength 0-9 (0 means not heard)")) {
    first = std::max(std::floor(v), 0.0);
  }
  if (ask("Height-Above-Average-Terrain in feet [20]"))
    height = v > 0 ? std::max(std::floor(std::log2(v / 10) + 0.5), 0.0) : 0;
  if (ask("Antenna GAIN in dB [3]")) gain = std::floor(v);
  ask("Direction of your best horizon (0=omni, 360=north, etc)");
  // An empty answer leaves v at 0, which is omni; 90 gives 2 and 360 gives 8.
  direction = std::floor(v / 45 + 0.5);

  first = std::min(first, 9.0);
  if (first < 0) first = 1;
  height = std::min(height, 9.0);
  gain = gain < 1 ? 0 : std::min(gain, 9.0);
  direction = direction < 1 ? 0 : std::min(direction, 9.0);
  std::string text = isPhg ? "PHG" : "DFS";
  for (double d : {first, height, gain, direction}) text += FirstDigit(d);

  stationLine.resize(80, ' ');
  if (At(stationLine, 37) == 'l') return;
  const std::string head = Mid(stationLine, 38, 3);
  // An existing field is replaced where it stands; only a course/speed field makes room.
  if (head != "PHG" && head != "DFS" && At(stationLine, 41) == '/')
    stationLine = PadTo(Left(stationLine, 37) + Spaces(8) + Mid(stationLine, 38), 80);
  // Fills columns 38 to 45, for example "PHG3130/" from the defaults.
  SetMid(stationLine, 38, text + "/");
}

}  // namespace zorp
