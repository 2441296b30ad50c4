// The symbol names read from the system table, the symbol choice dialogue and the symbol chart.
#include "maps/symbols.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/map_list.h"
#include "maps/plot.h"

namespace zorp {

namespace {

// Keeps the symbol names in z.maps.SymbolNames, where each entry is table, code and name, and an
// entry's index is the number the operator types to pick it. ChooseSymbol loads the names on
// demand, lists those with the typed first letter and accepts only a listed number. SymbolChart
// needs no names: it walks the character codes and draws each through DrawSymbol.
constexpr std::string_view kOverlayCodes = "#&0>A^acinsuv_W";
// Entry 0 comes on top of these, so the vector holds 146 at most.
constexpr int kSymbolEntries = 145;

// Lower-case letters are refused, and ChooseSymbol then keeps the plain alternate symbol.
bool OverlayAnswer(std::string_view key) {
  if (key.size() != 1) return false;
  const char c = key[0];
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void LoadSymbolNames(Zorp& z) {
  std::vector<std::string>& names = z.maps.SymbolNames;
  // More than one entry means the table is loaded. A failed or empty read leaves only "//None", so
  // the next call tries again.
  if (names.size() > 1) return;
  names.assign(1, "//None");
  ShowMessage(z, "Loading SYM table...", 13);
  std::unique_ptr<TextFile> f;
  const OpeningFile naming(z, "system\\Symbols.145");
  if (!Guard(z, [&] { f = z.io.files().Open(z.ui.FileName, TextFile::Mode::Input); }) || !f) return;
  while (!f->Eof() && static_cast<int>(names.size()) <= kSymbolEntries) {
    const std::string line = f->LineInput();
    // A skipped line takes no number, so numbers follow the accepted lines.
    if (line.size() >= 3) names.push_back(line);  // table, code and at least a letter of the name
  }
  f->Close();
}

// Both results are cleared first, so every early return means that nothing was chosen.
void ChooseSymbol(Zorp& z, std::string& symbol, std::string& name) {
  symbol.clear();
  name.clear();
  LoadSymbolNames(z);
  std::string key;
  AskKey(z, key, "Enter first letter of Symbol name until found.  Then select choice");
  if (key.size() != 1 || key[0] < 'A' || key[0] > 'z') return;
  const char letter = UCase(key)[0];
  const std::vector<std::string>& names = z.maps.SymbolNames;
  std::string list = "Select:";
  std::vector<int> offered;
  for (size_t i = 1; i < names.size(); ++i) {
    // Each loaded entry has at least three characters, so the first letter of its name exists.
    if (UCase(Mid(names[i], 3, 1))[0] != letter) continue;
    list += NumTrim(static_cast<double>(i)) + "." + Mid(names[i], 3) + " ";
    offered.push_back(static_cast<int>(i));
  }
  if (offered.empty()) return;
  Framebuffer& fb = z.io.screen();
  const int top = z.ui.ScreenRows - 7;
  fb.ClearRows(top, z.ui.ScreenRows - 3);
  // Five rows of 80 show the first 400 characters of the list; entries past that are not shown but
  // can still be picked by number.
  for (int row = top, at = 0; row <= z.ui.ScreenRows - 3 && at < static_cast<int>(list.size()); ++row, at += 80) {
    fb.TextAt(row, 1, list.substr(static_cast<size_t>(at), 80), fb.Foreground());
  }
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "Select");
  fb.ClearRows(top, z.ui.ScreenRows - 3);
  const std::optional<int> chosen = IntWithin(number, 0, kSymbolEntries);
  if (!chosen) return;
  const int pick = *chosen;
  // Rejects numbers under another letter, and 0, which passes the range test but is never offered.
  if (std::find(offered.begin(), offered.end(), pick) == offered.end()) return;
  symbol = names[static_cast<size_t>(pick)].substr(0, 2);
  name = Mid(names[static_cast<size_t>(pick)], 3);
  if (symbol[0] == '\\' && kOverlayCodes.find(symbol[1]) != std::string_view::npos) {
    std::string overlay;
    AskKey(z, overlay, "Enter AlphaNumeric overlay character");
    // "\#" answered with 3 becomes "3#".
    if (OverlayAnswer(overlay)) symbol[0] = overlay[0];
  }
}

void SymbolChart(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  const double cell = z.view.CellHeight;
  double x = 21, y = 14 * z.view.VScale;
  // Eight codes fit a row: x runs from 21 in steps of 72, and the ninth would be at 597, past 590.
  for (int code = 33; code <= 125; ++code) {
    const char c = static_cast<char>(code);
    const bool overlay = kOverlayCodes.find(c) != std::string_view::npos;
    int colour = 15, alternate = 15;
    if (c == 'l') colour = alternate = 14;
    if (c == '_' || c == 'W') colour = alternate = 9;
    if (c == '_') alternate = 10;
    DrawSymbol(z, std::string{'/', c}, x, y, colour);
    DrawSymbol(z, std::string{overlay ? '3' : '\\', c}, x + 20, y, alternate);
    const int row = static_cast<int>(RoundEven(y / cell)), col = static_cast<int>(RoundEven((x + 34) / 8));
    // The character is printed beside its symbols because some, such as the "//" dot, do not show
    // their code.
    if (row >= 1 && row <= fb.Rows() && col >= 1 && col <= 80) fb.TextAt(row, col, std::string(1, c), 15);
    x += 72;
    if (x > 590) {
      x = 21;
      y += 28 * z.view.VScale;
    }
  }
  fb.TextAt(static_cast<int>(RoundEven(22 * z.view.RowScale)), 37, "Table [/] for left one, Table [\\] for right", 15);
}

}  // namespace zorp
