/*
 * Runs steps that may throw TrapError and decides by the error number whether to repeat them, give
 * them up or go to the diagnostic screen. Guard catches the error and hands its number to
 * ErrorTrap, which keeps it in z.trap.FileMissing, may print a short note and answers with a
 * TrapAction. Only Repeat makes Guard run the step again; the diagnostic screen leaves by
 * exception instead.
 */
#include "core/error_trap.h"

#include "core/notices.h"
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

namespace {

// Notes print at the top status slot over whatever is there; the trap never clears them.
void Note(Zorp& z, std::string_view text) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(1, 61, Left(text, 20), fb.Foreground(), 0);
}

}  // namespace

// The same choice as ErrorTrap makes, without its side effects; a number added to one switch
// belongs in the other too.
TrapAction ClassifyError(int number) {
  switch (number) {
    case err::DeviceIO: return TrapAction::Repeat;
    case err::BufferOverflow:
    case err::DeviceTimeout:
    case err::DeviceFault:
    case err::DeviceFault26:
    case err::OutOfPaper:
    case err::FileNotFound:
    case err::BadFileNumber:
    case err::BadFileName:
    case err::PastEnd:
    case err::PathNotFound: return TrapAction::Continue;
    default: return TrapAction::Diagnostic;
  }
}

// Shows what was happening and waits for Enter (throws ResumeMainLoop) or "Q" (throws ProgramEnd).
void DiagnosticScreen(Zorp& z, int number);

TrapAction ErrorTrap(Zorp& z, int number) {
  z.trap.FileMissing = number;
  switch (number) {
    case err::DeviceIO:
      Note(z, "I/O-glitch-");
      return TrapAction::Repeat;
    case err::BufferOverflow:
      if (!z.set.GpsDevice) Note(z, "Comm-buffer-overflow");
      if (z.rx.ActivityLabel == "TNCcomms") z.rx.ActivityLabel.clear();
      return TrapAction::Continue;
    default: break;
  }
  SendMorse(z, "EH");
  const std::string name = z.ui.FileName;
  switch (number) {
    case err::DeviceTimeout:
    case err::DeviceFault:
    case err::DeviceFault26:
    case err::OutOfPaper: Note(z, "*DEVICE FAULT* "); return TrapAction::Continue;
    case err::FileNotFound: Note(z, name + "NotFnd"); return TrapAction::Continue;
    case err::BadFileNumber: Note(z, name + "-Bad #"); return TrapAction::Continue;
    case err::BadFileName: Note(z, name + "BadNme"); return TrapAction::Continue;
    case err::PastEnd: return TrapAction::Continue;
    case err::PathNotFound: Note(z, "ERROR! Check your ZORP SUBDIRECTORIES"); return TrapAction::Continue;
    case err::Syntax: Note(z, "SYNTAX-error"); break;
    default: break;
  }
  // Leaves by ResumeMainLoop or ProgramEnd, so the return below is not reached.
  DiagnosticScreen(z, number);
  return TrapAction::Diagnostic;
}

// True once step has finished, false when it was given up; a repeat runs step again from its
// start.
bool Guard(Zorp& z, const std::function<void()>& step) {
  for (int attempt = 0;; ++attempt) {
    try {
      step();
      return true;
    } catch (const TrapError& e) {
      if (!z.trap.Installed && e.number == err::IllegalCall) return false;
      // A device that fails every time is an unrecognised failure once the repeats run out.
      if (e.number == err::DeviceIO && attempt >= z.trap.RepeatLimit) {
        // With RepeatLimit 3 the step has run four times (attempts 0 to 3) by now. ErrorTrap is
        // bypassed, so the number is stored here.
        z.trap.FileMissing = e.number;
        DiagnosticScreen(z, e.number);
      }
      if (ErrorTrap(z, e.number) != TrapAction::Repeat) return false;
    }
  }
}

}  // namespace zorp
