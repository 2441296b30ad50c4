// The telemetry page: a station's channels and bits under the names, units and equations last heard.
#include <array>
#include <string>

#include "base/page_table.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/telemetry_page.h"

namespace zorp {

namespace {

constexpr int kChannels = 13, kAnalog = 5, kBits = 8;
// Cell widths of the thirteen channels, the five analog ones first. With one blank after each they
// take 51 + 13 = 64 columns, so a page starting at column 17 ends exactly at column 80.
constexpr std::string_view kWidths = "7655454333222";
constexpr int kFirstColumn = 17;
constexpr int kFirstLineRow = 7;

// The definitions in force until a definition message replaces them.
struct Definitions {
  std::string parm = "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
  std::string unit = ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
  std::string eqns = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
  std::string bits = "11111111,the ZORP Mic-Encoder";

  // A later text replaces the whole earlier one of its kind, so the order of the calls decides
  // which wins.
  void Take(std::string_view keyword, std::string_view text) {
    if (keyword == "BITS") bits = text;
    else if (keyword == "PARM") parm = text;
    else if (keyword == "UNIT") unit = text;
    else if (keyword == "EQNS") eqns = text;
  }
};

int Width(int k) { return kWidths[static_cast<size_t>(k - 1)] - '0'; }

// Heard definitions first, then the operator's own outgoing ones, so that the own ones win.
Definitions GatherDefinitions(const Zorp& z) {
  Definitions d;
  for (const std::string& row : z.msg.TrafList)
    if (row.size() > 17) d.Take(Mid(row, 13, 4), Mid(row, 18));
  // Outgoing rows carry the keyword and its text one column further right than heard ones, and are
  // counted from 1.
  for (int i = 1; i <= z.msg.MsgOutCount; ++i) {
    const std::string& row = z.msg.MsgOut[static_cast<size_t>(i)];
    if (row.size() > 18) d.Take(Mid(row, 14, 4), Mid(row, 19));
  }
  const int n = static_cast<int>(d.bits.size());
  // "11111111,NAME{5" becomes "11111111,NAME", which keeps the tail out of the page title.
  if (n >= 2 && At(d.bits, n - 1) == '{') d.bits = Left(d.bits, n - 2);
  return d;
}

bool IsTelemetryLine(std::string_view line) { return Mid(line, 18, 2) == "T#" && At(line, 23) == ','; }

}  // namespace

// Cuts the field at pos and moves pos past its comma. The last field ends before a "{" found in
// the final seven characters, or at the end of the text. Without a further comma pos stays put, so
// "a,b" gives "a", "b" and then "b" again.
void NextField(std::string_view text, int& pos, std::string& field) {
  const int start = pos;
  const int n = static_cast<int>(text.size());
  int end = n;
  if (const int brace = Instr(n > 7 ? n - 6 : 1, text, "{"); brace > 0) end = brace - 1;
  if (const int comma = Instr(pos, text, ","); comma > 0) {
    pos = comma + 1;
    end = comma - 1;
  }
  field = start <= end ? Mid(text, start, end - start + 1) : std::string();
}

void ShowTelemetry(Zorp& z, int mode) {
  Framebuffer& fb = z.io.screen();
  // Mode 0 draws over the page already on screen.
  if (mode != 0) OpenPage(z, Page::Telemetry);
  z.ui.ScreenPage = Page::Telemetry;
  const Definitions d = GatherDefinitions(z);
  const int fg = fb.Foreground();
  fb.TextAt(2, 3, " ZORP TELEMETRY FOR " + Mid(d.bits, 10), 14, 0);
  fb.TextAt(4, 1, "CALL   SER TIME ", fg, 0);
  fb.TextAt(6, 1, "------ --- ----", fg, 0);

  std::array<std::string, kChannels + 1> parmName, unitName;
  std::array<std::array<double, 4>, kAnalog + 1> eqn{};
  std::array<double, kBits + 1> bitSense{};
  int pos = 1;
  for (int k = 1; k <= kChannels; ++k) NextField(d.parm, pos, parmName[static_cast<size_t>(k)]);
  pos = 1;
  for (int k = 1; k <= kChannels; ++k) NextField(d.unit, pos, unitName[static_cast<size_t>(k)]);
  pos = 1;
  // Three coefficients per channel, highest power first: 0,1,0 leaves a reading as it came.
  for (int i = 1; i <= kAnalog; ++i)
    for (int j = 1; j <= 3; ++j) {
      std::string field;
      NextField(d.eqns, pos, field);
      eqn[static_cast<size_t>(i)][static_cast<size_t>(j)] = Val(field);
    }
  for (int k = 1; k <= kBits; ++k) bitSense[static_cast<size_t>(k)] = Val(std::string(1, At(d.bits, k)));

  int c = kFirstColumn;
  for (int k = 1; k <= kChannels; ++k) {
    const int w = Width(k);
    // The padding lets a short name blank out its whole cell and the gap after it.
    fb.TextAt(4, c, Left(parmName[static_cast<size_t>(k)] + Spaces(9), w + 1), fg, 0);
    fb.TextAt(5, c, Left(unitName[static_cast<size_t>(k)] + Spaces(9), w + 1), fg, 0);
    fb.TextAt(6, c, Left("--------", w), fg, 0);
    c += w + 1;
  }

  const StationTable& t = z.stn;
  int row = kFirstLineRow;
  // Newest first; other traffic is skipped without using up a screen row.
  for (int i = t.TrafficCount; i >= 1 && row < kFirstLineRow + z.ui.PageRows; --i) {
    const std::string& line = t.Traffic(i);
    if (!IsTelemetryLine(line)) continue;
    std::string shown = Left(line, 6) + " " + Mid(line, 20, 3) + " " + Mid(line, 13, 4);
    for (int k = 1; k <= kAnalog; ++k) {
      // Readings are three characters and a comma apart: channel 1 at columns 24 to 26, channel 5
      // at 40 to 42, then the bits from 44.
      const double x = Val(Mid(line, 20 + 4 * k, 3));
      const auto& e = eqn[static_cast<size_t>(k)];
      shown += Left(" " + NumText(e[1] * x * x + e[2] * x + e[3]) + Spaces(7), Width(k) + 1);
    }
    // Analog cells lead with their blank and bit cells trail it, so this extra one brings the
    // first bit to column 49, under its heading.
    shown += " ";
    for (int k = 1; k <= kBits; ++k) {
      // A bit equal to its digit in the BITS text shows its unit name; otherwise dots.
      const bool set = Val(std::string(1, At(line, 43 + k))) == bitSense[static_cast<size_t>(k)];
      const std::string cell = set ? unitName[static_cast<size_t>(kAnalog + k)] : "...    ";
      shown += Left(cell + Spaces(5), Width(kAnalog + k) + 1);
    }
    // Filling to 80 columns wipes what an earlier drawing left in the row.
    fb.TextAt(row++, 1, PadTo(shown, 80), fg, 0);
  }
}

}  // namespace zorp
