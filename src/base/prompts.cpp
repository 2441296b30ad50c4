// The prompts: one-key and line questions, secret lines, menu lines and keys, the message row.
#include "base/prompts.h"

#include <algorithm>
#include <cmath>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

namespace {

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kEscape = 27;
constexpr char kBell = 7;
constexpr size_t kLineLimit = 255;

bool BelowBlank(char ch) { return static_cast<unsigned char>(ch) < ' '; }
// A question is cut to leave "? " and one cell for the answer on its row; an answer never wraps onto
// the row below, where nothing would show it.
constexpr int kLongestQuestion = 77;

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

// What a line prompt takes into its line; everything else is a key that edits the line (Enter,
// Backspace, ESC) or no key for it at all. DEL, which Ctrl-Backspace gives, is a control character
// like the others.
bool LineAccepts(const std::string& line, char c) {
  return static_cast<unsigned char>(c) >= ' ' && c != 0x7F && line.size() < kLineLimit;
}

// Reads keys up to Enter, echoing them after the prompt with the cursor "_" where the next character
// goes. Backspace takes back the last character, ESC the whole line; extended keys and other control
// characters do not edit the line. Pasted text arrives as keys, less the characters the line would
// not take: a pasted control character never edits the line. A secret line echoes "*" for each
// character, so that what is typed never stands on the screen.
std::string ReadLine(Zorp& z, bool secret = false) {
  Framebuffer& fb = z.io.screen();
  const int row = fb.CursorRow();
  const int startCol = fb.CursorCol();
  const int room = 81 - startCol;
  std::string line;
  int cursorCol = 0;  // where the cursor is drawn, 0 for nowhere
  // The cursor stands after the line; a line that fills the row to column 80 has none.
  auto showCursor = [&] {
    const int col = startCol + static_cast<int>(line.size());
    cursorCol = col <= 80 ? col : 0;
    if (cursorCol) fb.TextAt(row, cursorCol, "_", fb.Foreground(), 0);
  };
  auto hideCursor = [&] {
    if (cursorCol) fb.TextAt(row, cursorCol, " ", fb.Foreground(), 0);
    cursorCol = 0;
  };
  // A line longer than the room scrolls: its end stays in sight, with the cursor after it.
  auto echo = [&] {
    if (room <= 0) return;
    const std::string text = secret ? std::string(line.size(), '*') : line;
    const int fits = std::max(room - 1, 1);
    const std::string shown = static_cast<int>(text.size()) > fits ? Right(text, fits) : text;
    fb.TextAt(row, startCol, PadTo(shown, room), fb.Foreground(), 0);
    const int col = startCol + static_cast<int>(shown.size());
    cursorCol = col <= 80 ? col : 0;
    if (cursorCol) fb.TextAt(row, cursorCol, "_", fb.Foreground(), 0);
    fb.Locate(row, std::min(80, col));
  };
  // A caller may have put a default under the cursor (the addressee of a message): it stays until
  // the first key.
  if (room > 0 && fb.CellAt(row, startCol).ch == ' ') showCursor();
  for (;;) {
    if (z.io.Ending()) throw ProgramEnd{false};
    const LineKey in = z.io.keys().InLineKey();
    if (in.key.empty()) {
      z.io.Idle();
      continue;
    }
    if (in.key.size() != 1) continue;
    const char c = in.key[0];
    if (in.pasted && !LineAccepts(line, c)) continue;
    if (c == kEnter) {
      hideCursor();
      return line;
    }
    if (c == kBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (c == kEscape) {
      line.clear();
    } else if (LineAccepts(line, c)) {
      line += c;
    } else {
      continue;
    }
    echo();
  }
}

}  // namespace

std::string QuestionWaiting(const Zorp& z, bool* oneKey) {
  const int rows = z.ui.ScreenRows;
  for (int row : {rows - 2, rows}) {
    const std::string text = RTrim(z.io.screen().RowText(row));
    if (text.size() < 3 || text.compare(text.size() - 3, 3, "? _") != 0) continue;
    if (oneKey) *oneKey = row == rows;
    return Trim(Left(text, static_cast<int>(text.size()) - 1));
  }
  return {};
}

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
  if (answer == "X") {
    fb.Print(Left(" " + WithoutBell(z, prompt), 80));
    return;
  }
  fb.Print(Left(" " + WithoutBell(z, prompt), kLongestQuestion));
  fb.Print("? ");
  const std::string typed = ReadLine(z);
  z.ui.RawLine = typed;
  answer = UCase(typed);
  if (!answer.empty()) number = Val(answer);
  ClearPromptRow(z);
}

std::string AskText(Zorp& z, std::string_view prompt) {
  std::string answer;
  double unused = 0;
  AskLine(z, answer, unused, prompt);
  return answer;
}

std::string AskSecretLine(Zorp& z, std::string_view prompt) {
  Framebuffer& fb = z.io.screen();
  const int row = z.ui.ScreenRows - 2;
  ClearPromptRow(z);
  fb.Locate(row, 1);
  fb.Print(Left(" " + WithoutBell(z, prompt), kLongestQuestion));
  fb.Print("? ");
  std::string typed = ReadLine(z, true);
  ClearPromptRow(z);
  return typed;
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

void ShowMessage(Zorp& z, std::string_view text, int) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, PadTo(text, 80), fb.Foreground(), 0);
}

void WaitSeconds(Zorp& z, double n) {
  double start = z.io.clock().Timer();
  for (;;) {
    const double now = z.io.clock().Timer();
    if (now < start) start = now;  // midnight
    if (now - start >= n) return;
    if (z.io.Ending()) throw ProgramEnd{false};
    z.io.Idle();
  }
}

void ShowBottomLine(Zorp& z, int column, std::string_view text) {
  if (z.ui.ScreenPage == Page::View || z.stn.SelectedStn >= 0 || (z.maps.BordersDisplay && z.maps.BordersAll) ||
      z.ui.ScreenOff)
    return;
  Framebuffer& fb = z.io.screen();
  const int row = z.ui.ScreenRows;
  std::string_view shown = text;
  if (z.set.JunkFilter != 0 && std::any_of(shown.begin(), shown.end(), BelowBlank))
    shown = "Embedded Ctrl-Chars.  Packet not displayed";
  shown = LeftView(shown, 80 - column);
  if (column > 2) {
    // The row blanked and the text written over it, as one row of cells: once a packet.
    char line[80];
    std::fill(std::begin(line), std::end(line), ' ');
    const size_t at = static_cast<size_t>(column - 1);
    if (at < sizeof line) std::copy_n(shown.begin(), std::min(shown.size(), sizeof line - at), line + at);
    fb.TextAt(row, 1, std::string_view(line, sizeof line), fb.Foreground(), 0);
    return;
  }
  fb.TextAt(row, column, shown, fb.Foreground(), 0);
}

}  // namespace zorp
