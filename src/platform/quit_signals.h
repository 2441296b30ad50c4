// Requests from outside to end the program the way the operator's eXit does: SIGTERM (a shutdown,
// `kill`), SIGHUP (the terminal went away), SIGINT (Ctrl-C in a terminal). The handler only notes
// the signal and wakes the idle wait; the platform's Idle turns it into ProgramEnd{true}.
#pragma once

namespace zorp {

// Installs the handlers for SIGTERM, SIGHUP and SIGINT (again is harmless).
void InstallQuitSignals();
// The signal that arrived since the last call (0 for none), taken: a second call returns 0.
int TakeQuitSignal();
// A descriptor that reads as ready while a signal waits to be taken, for an idle wait to include in
// its poll (-1 before InstallQuitSignals).
int QuitSignalFd();

}  // namespace zorp
