// The trap's rules: each error number's note and action, and Guard running a fallible step under them.
#include "base/error_trap.h"

#include <new>
#include <stdexcept>

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

namespace {

// Notes print at the text cursor, which the trap has put on the top status slot: a long note wraps
// onto the next row rather than losing its end, and nothing is padded or cleared.
void Note(Zorp& z, std::string_view text, bool endLine = false) { z.io.screen().Print(text, endLine); }

// The general handling; unrecognised forces the diagnostic screen whatever the number (a device
// whose repetitions ran out).
TrapAction Handle(Zorp& z, int number, bool unrecognised) {
  Framebuffer& fb = z.io.screen();
  const int row = fb.CursorRow(), col = fb.CursorCol();
  z.trap.FileMissing = number;
  fb.Locate(1, 61);
  // Going on after a failure leaves the program as it was: the cursor goes back where the interrupted
  // work had it, so its next print does not land in the status slot.
  auto resume = [&](TrapAction a) {
    fb.Locate(row, col);
    return a;
  };
  if (!unrecognised) {
    switch (number) {
      case err::DeviceIO: Note(z, "I/O-glitch-"); return resume(TrapAction::Repeat);
      case err::BufferOverflow:
        if (!z.set.GpsDevice) Note(z, "Comm-buffer-overflow");
        if (z.rx.ActivityLabel == "TNCcomms") z.rx.ActivityLabel.clear();
        return resume(TrapAction::Continue);
      default: break;
    }
  }
  SendMorse(z, "EH");
  if (!unrecognised) {
    const std::string& name = z.ui.FileName;
    // The files a reader or writer opened belong to it and close as it gives up, so the file
    // channel is already closed when the trap continues.
    switch (number) {
      case err::DeviceTimeout:
      case err::DeviceFault:
      case err::DeviceFault26:
      case err::OutOfPaper: Note(z, "*DEVICE FAULT* ", true); return resume(TrapAction::Continue);
      case err::FileNotFound: Note(z, name + "NotFnd"); return resume(TrapAction::Continue);
      case err::BadFileNumber: Note(z, name + "-Bad #"); return resume(TrapAction::Continue);
      case err::BadFileName: Note(z, name + "BadNme"); return resume(TrapAction::Continue);
      case err::PastEnd: return resume(TrapAction::Continue);
      case err::Syntax: Note(z, "SYNTAX-error", true); break;
      case err::PathNotFound:
        Note(z, "ERROR! Check your ZORP SUBDIRECTORIES", true);
        return resume(TrapAction::Continue);
      default: break;
    }
  }
  DiagnosticScreen(z, number);
  return TrapAction::Diagnostic;
}

}  // namespace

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

TrapAction ErrorTrap(Zorp& z, int number) {
  z.trap.Reason.clear();
  return Handle(z, number, false);
}

TrapAction ErrorTrap(Zorp& z, const TrapError& failure) {
  z.trap.Reason = failure.reason;
  return Handle(z, failure.number, false);
}

bool Guard(Zorp& z, const std::function<void()>& step) {
  for (int attempt = 0;; ++attempt) {
    int number = 0;
    z.trap.Reason.clear();
    try {
      step();
      return true;
    } catch (const TrapError& e) {
      number = e.number;
      z.trap.Reason = e.reason;
    } catch (const std::bad_alloc&) {
      number = err::OutOfMemory;
    } catch (const std::exception&) {
      number = err::Unmapped;
    }
    if (!z.trap.Installed && number == err::IllegalCall) return false;
    // A device that fails every time is an unrecognised failure once the repeats run out.
    const bool exhausted = number == err::DeviceIO && attempt >= z.trap.RepeatLimit;
    if (Handle(z, number, exhausted) != TrapAction::Repeat) return false;
  }
}

}  // namespace zorp
