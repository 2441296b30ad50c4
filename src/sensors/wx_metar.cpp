// The METAR import.
#include "sensors/wx_metar.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "maps/plot.h"
#include "transmit/own_reports.h"

namespace zorp {

namespace {

// A temperature group's 3 characters in whole degrees F: "M" marks a value below zero.
std::string Fahrenheit(std::string_view group) {
  std::string digits;
  for (char ch : group)
    if (ch >= '0' && ch <= '9') digits += ch;
  double c = Val(digits);
  if (At(group, 1) == 'M') c = -c;
  // Cuts the scaled value towards zero before 32 is added: M03 gives 5.4, cut to 5, so 27; 22
  // gives 39.6, cut to 39, so 71.
  const double f = std::floor(std::abs(c) * 9 / 5);
  return Fmt0((c < 0 ? -f : f) + 32, 3);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char ch : text) {
    if (ch == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else if (ch != '\r') {
      cur += ch;
    }
  }
  // A last line without a line feed still counts.
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

}  // namespace

std::string MetarWeather(std::string_view line, int& kt) {
  std::string wind = "no wind";
  // A "KT" found too far on is no wind group, yet it still marks where the beacon text begins.
  kt = Instr(25, line, "KT");
  // The direction is the three characters before a two-digit speed: 27010KT gives 270, a slash,
  // and 10 / 1.6 = 6.25 cut to 6.
  if (kt > 0 && kt < 31) wind = Mid(line, kt - 5, 3) + "/" + Fmt0(std::floor(Val(Mid(line, kt - 2, 3)) / 1.6), 3);
  std::string temp = "t...d...";
  const int j = Instr(31, line, "/");
  if (j > 0 && j < 51) temp = "t" + Fahrenheit(Mid(line, j - 3, 3)) + "d" + Fahrenheit(Mid(line, j + 1, 3));
  std::string pressure;
  const int i = Instr(50, line, " SLP");
  // The group holds only the last three digits of the pressure in tenths, and the first of them
  // decides the prefix: SLP132 becomes b0132 and SLP987 becomes b9987.
  if (i > 0) pressure = std::string(At(line, i + 4) > '5' ? "b9" : "b0") + Mid(line, i + 4, 3);
  return wind + temp + pressure + "/" + Left(line, 5);
}

MetarCounts ImportMetar(Zorp& z, std::string_view text) {
  MetarCounts counts;
  StationTable& t = z.stn;
  int first = 0;
  for (int r = 1; r <= t.StnCount && first == 0; ++r)
    if (At(t.Line(r), 37) == 'W') first = r;
  // Without any reporting point nothing can match; the own row is never one.
  if (first == 0) return counts;

  for (std::string line : SplitLines(text)) {
    int s = 0;
    if (Left(line, 5) == "METAR" || Left(line, 5) == "SPECI") s = 8;
    else if (Left(line, 4) == "TAF ") s = 6;
    if (s == 0) continue;
    // Moves the text after AMD four columns left, so that the identifier of an amended forecast
    // stands at column 6: "TAF AMD  KDEN" then begins "TAF  KDEN".
    if (Mid(line, 4, 5) == " AMD ") SetMid(line, 5, Mid(line, 9));
    const std::string id = Mid(line, s, 4);
    if (id.size() < 4) continue;
    int row = 0;
    for (int r = first; r <= t.StnCount && row == 0; ++r)
      if (Left(t.Line(r), 4) == id) row = r;
    if (row == 0) continue;
    if (s == 6) counts.tafs += 1;
    else counts.metars += 1;

    std::string& stn = t.Line(row);
    SetMid(stn, 12, PadTo(Mid(line, s + 4, 7), 7));
    int kt = 0;
    // Padding to 43 fills columns 38 to 80, so nothing of a longer earlier text stays behind.
    SetMid(stn, 38, PadTo(MetarWeather(line, kt), 43));
    if (MapOnScreen(z)) PlotStation(z, row, "");

    const std::string call9 = Left(stn, 9);
    FindBeacon(z, call9);
    if (t.CurBeacon < 0) AddBeacon(z, call9, "");
    // FindBeacon and AddBeacon give their result in CurBeacon, negative meaning none, so it is
    // tested again after the adding.
    if (t.CurBeacon >= 0) {
      std::string& beacon = t.Beacon(t.CurBeacon);
      // Starts after "KT" and its blank, or at column 3 when there was none; 62 characters padded
      // to 63 leave column 80 blank.
      SetMid(beacon, 18, PadTo(Mid(line, kt > 0 ? kt + 3 : 3, 62), 63));
    }
  }
  return counts;
}

void GetMetar(Zorp& z) {
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "Enter filename for METAR text if other than METAR.TXT");
  std::string name = answer.empty() ? "METAR.TXT" : Trim(z.ui.RawLine);
  z.ui.FileName = name;
  std::string text;
  // The whole file is read before the import starts, so a failed open or read leaves the station
  // table untouched.
  const bool read = Guard(z, [&] {
    auto file = z.io.files().Open(name, TextFile::Mode::Input);
    text = file->ReadAll();
    file->Close();
  });
  if (!read) return;
  const MetarCounts c = ImportMetar(z, text);
  ShowMessage(z, "Updated" + NumText(c.metars + c.tafs) + " stations on P-List with" + NumText(c.metars) +
                     " METARs and" + NumText(c.tafs) + " TAFs.");
}

}  // namespace zorp
