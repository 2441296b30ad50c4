// The direct terminals. All packet processing stops while one is open: the operator talks to the TNC
// (or the GPS of the shared port, or the device on the second port) and sees what it answers.
#include "transmit/terminal.h"

#include <cmath>
#include <string>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "transmit/detail/tnc_write.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

const std::string kEsc = "\x1b";
const std::string kBackspace = "\x08";
const std::string kAltX = std::string("\0", 1) + static_cast<char>(45);
const std::string kF8 = std::string("\0", 1) + static_cast<char>(66);

constexpr double kIdleSeconds = 120;  // times (1 + band factor): 240 s on VHF, 360 s on HF

bool Extended(const std::string& key) { return key.size() > 1 && key[0] == '\0'; }

void CheckEnding(Zorp& z) {
  if (z.io.Ending()) throw ProgramEnd{false};
}

// Prints what a device sends: carriage returns and line feeds start a new line (CR LF only one),
// a backspace steps back, a bell rings; everything else shows as its character.
class TerminalPrinter {
 public:
  explicit TerminalPrinter(Zorp& z) : z_(z) {}
  void Put(char ch) {
    Framebuffer& fb = z_.io.screen();
    const bool afterCr = lastCr_;
    lastCr_ = ch == '\r';
    switch (ch) {
      case '\r': fb.Print("", true); return;
      case '\n':
        if (!afterCr) fb.Print("", true);
        return;
      case '\x08':
        if (fb.CursorCol() > 1) fb.Locate(fb.CursorRow(), fb.CursorCol() - 1);
        return;
      case '\x07': Cue(z_, 1); return;
      default: fb.Print(std::string(1, ch));
    }
  }

 private:
  Zorp& z_;
  bool lastCr_ = false;
};

void EchoBackspace(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  if (fb.CursorCol() <= 1) return;
  const int row = fb.CursorRow(), col = fb.CursorCol() - 1;
  fb.Locate(row, col);
  fb.Print(" ");
  fb.Locate(row, col);
}

// Puts the TNC into keyboard conversation: echo on, no flow waits, no break-in.
void PrepareConversation(Zorp& z, std::string_view note, bool connected) {
  Framebuffer& fb = z.io.screen();
  if (connected) SendMorse(z, "QRV");
  detail::WriteTnc(z, "\x03");
  TncPause(z, 0.1);
  fb.Cls();
  fb.Print(note, true);
  fb.Print("", true);
  TncCommand(z, "FLOW on");
  TncCommand(z, "BK off");
  TncCommand(z, "Echo ON");
  TncPause(z, 0.2);
  if (connected) TncCommand(z, "K");
  fb.Print("***  ZORP is suspended.   Hit F8 to toggle HSP.   To restore   ZORP, hit ESC  ***", true);
}

// The loop of the TNC terminal. True when it ended by ESC or the idle time-out, false by Alt-X.
bool TalkToTnc(Zorp& z, bool sharedPort) {
  TncState& t = z.tnc;
  TerminalPrinter printer(z);
  Clock& clock = z.io.clock();
  const double idleLimit = kIdleSeconds * (1 + (z.set.HFband != 0 ? 2 : 1));
  double lastKey = clock.Timer();
  bool afterBackspace = false;
  t.TNCbuffer.clear();
  for (;;) {
    CheckEnding(z);
    const int waiting = t.Port1 ? t.Port1->Waiting() : 0;
    if (waiting > 0) {
      for (char ch : t.Port1->Read(waiting)) {
        // The TNC answers a deletion with "\": the screen already shows it.
        const bool skip = ch == '\\' && afterBackspace;
        afterBackspace = false;
        if (!skip) printer.Put(ch);
      }
      continue;
    }
    const std::string key = z.io.keys().InKey();
    const double now = clock.Timer();
    if (key.empty()) {
      if (std::abs(now - lastKey) > idleLimit) return true;
      z.io.Idle();
      continue;
    }
    lastKey = now;
    if (key == kEsc) return true;
    if (key == kAltX) return false;
    if (key == kF8) {
      // Only a shared port has a switch on its DTR line; a plain TNC may take DTR off as a reset.
      if (sharedPort) HspSwitch(z, !t.HspOnGps);
      continue;
    }
    // Other extended keys mean nothing to a TNC.
    if (Extended(key)) continue;
    detail::WriteTnc(z, key);
    if (key == kBackspace) {
      EchoBackspace(z);
      afterBackspace = true;
    }
  }
}

}  // namespace

void TncTerminal(Zorp& z, std::string_view key, std::string_view note) {
  if (z.set.TncPortOn == 0 || !z.tnc.Port1) return;
  detail::CommandSequence sequence(z);
  const Page previous = z.ui.ScreenPage;
  z.ui.ScreenPage = Page::TncTerminal;
  z.rx.ActivityLabel = "TNCcomms";
  const bool gps = key == "G";
  // Without a shared port there is no switch to drive, and what waits on the port is the TNC's.
  if (gps) HspSwitch(z, true);
  else if (z.set.HSPmode != 0) HspSwitch(z, false);

  const bool connected = note.starts_with("*** CONN");
  if (connected || note.starts_with("Entering")) {
    PrepareConversation(z, note, connected);
  } else {
    z.io.screen().Cls();
    z.io.screen().Print(note, true);
  }

  if (TalkToTnc(z, gps || z.set.HSPmode != 0)) {
    detail::WriteTnc(z, "\x03");
    TncPause(z, 0.1);
    for (const char* command : {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}) TncCommand(z, command);
  }
  if (gps) HspSwitch(z, false);

  z.rx.ActivityLabel.clear();
  z.ui.ScreenPage = previous;
  if (z.ui.QueuedKey.empty()) z.ui.QueuedKey = PageKeyOf(previous);
}

void DeviceTerminal(Zorp& z, std::string_view key) {
  const bool configured = (key == "G" && z.set.GpsDevice != 0 && z.set.HSPmode == 0) ||
                          (key == "W" && z.set.WxDevice != 0) || (key == "D" && z.set.DfDevice != 0);
  if (!configured || !z.tnc.Port2) {
    ShowNoticeLine(z, "COMM port not activated for that device...");
    return;
  }
  SerialPort& port = *z.tnc.Port2;
  Framebuffer& fb = z.io.screen();
  const int rows = z.ui.ScreenRows;
  constexpr int kEchoWidth = 40;  // the notice holds the rest of the row
  fb.Cls();
  fb.ViewPrint(1, rows - 1);
  fb.TextAt(rows, 41, "[ ***  Hit ESC to return to ZORP *** ]", fb.Foreground(), 0);
  TerminalPrinter printer(z);
  std::string echo;
  auto showEcho = [&] { fb.TextAt(rows, 1, PadTo(echo, kEchoWidth), fb.Foreground(), 0); };
  for (;;) {
    CheckEnding(z);
    const int waiting = port.Waiting();
    if (waiting > 0) {
      for (char ch : port.Read(waiting)) printer.Put(ch);
      continue;
    }
    const std::string typed = z.io.keys().InKey();
    if (typed.empty()) {
      z.io.Idle();
      continue;
    }
    if (typed == kEsc) break;
    if (Extended(typed)) continue;
    if (typed == "\r") {
      port.Write("\r\n");
      echo.clear();
    } else if (typed == kBackspace) {
      port.Write(typed);
      if (!echo.empty()) echo.pop_back();
    } else {
      port.Write(typed);
      if (static_cast<int>(echo.size()) >= kEchoWidth) echo.clear();
      echo += typed;
    }
    showEcho();
  }
  fb.ViewPrintAll();
  fb.Cls();
  fb.Print("Enter next ZORP command...");
}

}  // namespace zorp
