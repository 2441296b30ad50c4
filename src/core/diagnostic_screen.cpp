// The error trap's last resort: what was happening, and the operator's choice to resume or quit.
#include "core/error_trap.h"

#include <algorithm>
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

namespace {

// A whole line from the keyboard, echoed, waiting without limit (nothing else runs meanwhile).
std::string ReadWholeLine(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  std::string line;
  for (;;) {
    const std::string k = z.io.keys().InKey();
    if (k.empty()) {
      if (z.io.Ending()) throw ProgramEnd{false};
      z.io.Idle();
      continue;
    }
    if (k[0] == '\r') return line;
    if (k[0] == '\b') {
      if (!line.empty()) {
        line.pop_back();
        fb.Locate(fb.CursorRow(), std::max(1, fb.CursorCol() - 1));
        fb.Print(" ");
        fb.Locate(fb.CursorRow(), std::max(1, fb.CursorCol() - 1));
      }
      continue;
    }
    if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32) {
      line += k;
      fb.Print(k);
    }
  }
}

}  // namespace

void DiagnosticScreen(Zorp& z, int number) {
  Framebuffer& fb = z.io.screen();
  // The NMEA log or the replay file must not go on under work that is about to be abandoned; other
  // files close with their readers. The log is written a line at a time, so switching it off is all
  // its closing takes, and it goes quietly: this screen shows only what was happening.
  z.gps.NmeaLogOn = false;
  if (z.store.ReplayFile) {
    std::shared_ptr<TextFile> replay = std::move(z.store.ReplayFile);
    try {
      replay->Close();
    } catch (const TrapError&) {
      // An input file has nothing to lose on closing; the screen goes on regardless.
    }
  }
  fb.Print("", true);
  fb.Print("***", true);
  fb.Locate(13, 1);
  if (number == err::OutOfMemory) {
    fb.Print("OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...", true);
  } else {
    fb.Print("A$:" + z.ui.KeyText, true);
    fb.Print("C$:" + z.ui.PickedLine, true);
    fb.Print("ES$" + z.rx.ActivityLabel, true);
    z.gps.PositionTaken = false;  // a half-processed fix is not stored
  }
  fb.Print("ERROR" + NumText(number) + "  See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit", true);
  // A full disk or a read-only home is for the operator to put right: the error number alone does
  // not say which, nor which file.
  if (!z.trap.Reason.empty()) fb.Print(z.trap.Reason, true);
  const std::string answer = ReadWholeLine(z);
  if (UCase(answer) == "Q") throw ProgramEnd{false};
  z.trap.FileMissing = 0;
  throw ResumeMainLoop{};
}

}  // namespace zorp
