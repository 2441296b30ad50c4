#include "core/prompts.h"

#include <algorithm>
#include <cmath>

#include "core/error_trap.h"
#include "core/notices.h"
#include "core/text.h"
#include "core/zorp.h"
#include "maps/map_list.h"

namespace zorp {

namespace {

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kEscape = 27;
constexpr char kBell = 7;
constexpr size_t kLineLimit = 255;

// Extended keys keep their scan code as it is: upper-casing it would turn, say, Alt-F1 (104, "h")
// into the Up key (72, "H").
std::string KeyInCapitals(const std::string& key) { return key.size() == 1 ? UCase(key) : key; }

// The bell is sounded rather than printed as a glyph.
std::string WithoutBell(Zorp& z, std::string_view text) {
  std::string shown;
  bool bell = false;
  for (char c : text) {
    if (c == kBell) bell = true;
    else shown += c;
  }
  if (bell) Cue(z, 1);
  return shown;
}

void ClearPromptRow(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows - 2, 1, Spaces(80), fb.Foreground(), 0);
}

// Reads keys up to Enter, echoing them after the prompt. Backspace takes back the last character,
// ESC the whole line; extended keys and other control characters do not edit the line.
std::string ReadLine(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  const int row = fb.CursorRow();
  const int startCol = fb.CursorCol();
  std::string line;
  auto echo = [&] {
    const int room = 81 - startCol;
    if (room <= 0) return;
    fb.TextAt(row, startCol, PadTo(Left(line, room), room), fb.Foreground(), 0);
    fb.Locate(row, std::min(80, startCol + static_cast<int>(line.size())));
  };
  for (;;) {
    if (z.io.Ending()) throw ProgramEnd{false};
    const std::string key = z.io.keys().InKey();
    if (key.empty()) {
      z.io.Idle();
      continue;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == kEnter) return line;
    if (c == kBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (c == kEscape) {
      line.clear();
    } else if (static_cast<unsigned char>(c) >= ' ' && line.size() < kLineLimit) {
      line += c;
    } else {
      continue;
    }
    echo();
  }
}

}  // namespace

std::string TypeLine(Zorp& z) { return ReadLine(z); }

void WaitKey(Zorp& z, std::string& answer) {
  answer.clear();
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  bool enter = false;
  while (answer.empty() && !enter && std::abs(clock.Timer() - start) <= KeyWaitLimit) {
    answer = KeyInCapitals(z.io.keys().InKey());
    if (z.set.WxDevice != 0 && z.tnc.Port2) {
      SerialPort& port = *z.tnc.Port2;
      const int waiting = port.Waiting();
      if (waiting > 0) port.Read(waiting);
    }
    if (answer == std::string(1, kEnter)) {
      answer.clear();
      enter = true;
    }
    if (answer.empty() && !enter) z.io.Idle();
  }
  z.ui.PageKey = answer;
}

void AskKey(Zorp& z, std::string& answer, std::string_view prompt) {
  const std::string_view shown = prompt == "H" ? std::string_view("Hit any key to continue...") : prompt;
  ShowMessage(z, " " + std::string(shown) + " ? _");
  WaitKey(z, answer);
  ShowMessage(z, "");
}

void AskLine(Zorp& z, std::string& answer, double& number, std::string_view prompt) {
  Framebuffer& fb = z.io.screen();
  const int row = z.ui.ScreenRows - 2;
  ClearPromptRow(z);
  fb.Locate(row, 1);
  fb.Print(Left(" " + WithoutBell(z, prompt), 80));
  if (answer == "X") return;
  if (fb.CursorRow() == row && fb.CursorCol() <= 79) fb.Print("? ");
  const std::string typed = ReadLine(z);
  z.ui.RawLine = typed;
  answer = UCase(typed);
  if (!answer.empty()) number = Val(answer);
  ClearPromptRow(z);
}

void ShowPromptNotice(Zorp& z, std::string_view text) {
  std::string notice = "X";
  double unused = 0;
  AskLine(z, notice, unused, text);
}

void ShowNoticeLine(Zorp& z, std::string_view text) { ShowSlot(z, Slot::NoticeLine, text); }

std::string MenuLine(std::string_view name, std::initializer_list<std::string_view> items) {
  std::string line = UCase(name) + ":  ";
  bool first = true;
  for (std::string_view item : items) {
    if (!first) line += ", ";
    line += item;
    first = false;
  }
  return line;
}

std::string MenuKeys(std::string_view menuLine) {
  const int colon = Instr(menuLine, ":");
  std::string keys;
  std::string rest = colon > 0 ? Mid(menuLine, colon + 1) : std::string(menuLine);
  while (!rest.empty()) {
    const int comma = Instr(rest, ",");
    const std::string item = Trim(comma > 0 ? Left(rest, comma - 1) : rest);
    rest = comma > 0 ? Mid(rest, comma + 1) : std::string();
    // An item is chosen by its first capital letter ("altNet" by N, "(E)" by E); a leading digit
    // ("2PORT") is its key as it stands.
    for (char c : item) {
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        keys += c;
        break;
      }
    }
  }
  return keys;
}

std::string MenuChoice(Zorp& z, std::string_view menuLine) { return MenuChoice(z, menuLine, MenuKeys(menuLine)); }

std::string MenuChoice(Zorp& z, std::string_view menuLine, std::string_view keys) {
  std::string key;
  AskKey(z, key, menuLine);
  if (key.size() != 1 || keys.find(key[0]) == std::string_view::npos) return {};
  return key;
}

}  // namespace zorp
