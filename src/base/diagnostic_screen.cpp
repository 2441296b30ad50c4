// The error trap's last resort: what was happening, and the operator's choice to resume or quit.
#include "base/error_trap.h"

#include <algorithm>

#include "base/device_buffer.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

namespace {

// What the TNC port brings while the screen waits is kept for the main loop, which decodes it once the
// screen is left; beyond this much the rest waits in the system's buffers (minutes of a busy feed).
constexpr size_t kHeldWhileWaiting = 262144;
constexpr int kReadBlock = 4096;

void KeepPortsRead(Zorp& z) {
  TncState& t = z.tnc;
  if (t.Port1 && z.set.TncPortOn != 0) {
    for (int waiting = t.Port1->Waiting(); waiting > 0 && t.TNCbuffer.size() < kHeldWhileWaiting;
         waiting = t.Port1->Waiting()) {
      const int room = static_cast<int>(kHeldWhileWaiting - t.TNCbuffer.size());
      const std::string got = t.Port1->Read(std::min({waiting, kReadBlock, room}));
      if (got.empty()) break;
      t.TNCbuffer += got;
    }
  }
  // The device buffer keeps only its newest bytes: a weather station's latest report.
  if (t.Port2 && (z.set.WxDevice != 0 || z.set.DfDevice != 0)) FillDeviceBuffer(z);
}

// Seconds between two readings of the clock, which wraps at midnight.
double Since(double start, double now) { return now >= start ? now - start : now + 86400 - start; }

}  // namespace

std::string WaitForLine(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  Clock& clock = z.io.clock();
  std::string line;
  double last = clock.Timer(), waited = 0;
  for (;;) {
    KeepPortsRead(z);
    const std::string k = z.io.keys().InKey();
    if (k.empty()) {
      if (z.io.Ending()) throw ProgramEnd{false};
      const double now = clock.Timer();
      waited += Since(last, now);
      last = now;
      if (waited >= kDiagnosticWait) return {};
      if (z.io.WaitsUntilDue()) z.io.DueIn(std::min(1.0, kDiagnosticWait - waited));
      z.io.Idle();
      continue;
    }
    // A key starts the time again: someone is there.
    waited = 0;
    last = clock.Timer();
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
  // A station left running must not stop at its first failure: without a key it resumes by itself.
  fb.Print("(resumes by itself after " + NumTrim(kDiagnosticWait) + " s without a key)", true);
  const std::string answer = WaitForLine(z);
  if (UCase(answer) == "Q") throw ProgramEnd{false};
  z.trap.FileMissing = 0;
  throw ResumeMainLoop{};
}

}  // namespace zorp
