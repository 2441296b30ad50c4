// The one error trap. Platform operations that fail throw TrapError with the trap's error number;
// callers run fallible steps through Guard, which applies the trap's rules: continue after the failed
// step (it has no effect; FileMissing holds the number), repeat it (bounded), or show the diagnostic
// screen and throw ResumeMainLoop, which MainLoop catches to start a fresh turn.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace zorp {

struct Zorp;

// Error numbers the trap knows.
namespace err {
constexpr int Syntax = 2, IllegalCall = 5, OutOfMemory = 7, DeviceTimeout = 24, DeviceFault = 25, DeviceFault26 = 26,
              OutOfPaper = 27, BadFileNumber = 52, FileNotFound = 53, DeviceIO = 57, PastEnd = 62, BadFileName = 64,
              BufferOverflow = 69, PathNotFound = 76;
// A failure raised without an error number of its own: no rule knows it, so it ends on the diagnostic
// screen (as the interpreter's "internal error" would).
constexpr int Unmapped = 51;
}  // namespace err

struct TrapError {
  TrapError() = default;
  explicit TrapError(int n, std::string forLog = {}, std::string forOperator = {})
      : number(n), detail(std::move(forLog)), reason(std::move(forOperator)) {}
  int number = 0;
  std::string detail;  // for the developer's log only, never shown as the system's text
  // What the operator is told below the diagnostic screen's error line: the system's reason and the
  // file, as the program names it ("No space left on device: BAKS\BACKUP.BK"). Empty for most.
  std::string reason;
};

// Thrown by the diagnostic screen's Enter: abandon the current work and start a new main-loop turn.
struct ResumeMainLoop {};
// Thrown to end the program at once (the diagnostic screen's "Q", the end of a scenario, the window
// closing). quitSaves tells whether the quit rules (restore the TNC, save) still apply.
struct ProgramEnd {
  ProgramEnd() = default;
  explicit ProgramEnd(bool saves, std::string why = {}) : quitSaves(saves), failure(std::move(why)) {}
  bool quitSaves = false;
  // Why the program cannot go on, when it ends for want of something (no map list, no maps): the
  // process then says so on stderr and exits with status 1. Empty for every other end.
  std::string failure;
};

enum class TrapAction { Continue, Repeat, Diagnostic };

struct TrapState {
  int FileMissing = 0;     // error number of the last trapped failure, 0 when none
  std::string Reason;      // the reason of the failure being handled (TrapError::reason)
  bool Installed = false;  // the trap is active once start-up installed it
  int RepeatLimit = 20;    // a device that fails every time becomes an unrecognised failure
};

// The trap's decision for an error number (the note and sound are the trap's side effects).
TrapAction ClassifyError(int number);

// Handles one trapped failure in place: sets FileMissing, prints the note, sounds the cue, and either
// returns the action to take (Continue or Repeat) or runs the diagnostic screen (which throws
// ResumeMainLoop or ProgramEnd).
TrapAction ErrorTrap(Zorp& z, int number);
// The same for a failure that says why: the diagnostic screen shows its reason.
TrapAction ErrorTrap(Zorp& z, const TrapError& failure);

// The last resort: shows what was happening and waits for a whole line: "Q" in either case throws
// ProgramEnd (no quit rules), anything else clears FileMissing and throws ResumeMainLoop. Without a
// key for kDiagnosticWait seconds it resumes as after Enter.
[[noreturn]] void DiagnosticScreen(Zorp& z, int number);

// How long the diagnostic screen waits for the operator before it resumes by itself.
constexpr double kDiagnosticWait = 60;
// The screen's wait: a whole line from the keyboard, echoed; empty after kDiagnosticWait seconds
// without a key. Meanwhile the TNC port (and a weather or DF device) is read into its buffer, up to a
// bound, so that what is heard is decoded once the screen is left.
std::string WaitForLine(Zorp& z);

// Runs step through the trap. Returns true when the step completed, false when it failed and was
// continued past. Repeats are bounded by TrapState::RepeatLimit. A failure raised as a standard
// exception gets its number too: running out of memory is 7, anything else has no rule of its own.
bool Guard(Zorp& z, const std::function<void()>& step);

}  // namespace zorp
