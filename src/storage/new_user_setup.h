// The question-and-answer set-up that runs when no configuration file exists.
#pragma once

namespace zorp {

struct Zorp;

// Asks for the call, the TNC port and kind, the clock and the device on the other port, makes the
// own station line and beacon of a new user, and writes the configuration file with SETUP-SAVE's
// writer (a failed write reaches the trap and leaves ConfigState::WrittenBySetup off).
void NewUserSetup(Zorp& z);
// Tells the operator on the prompt row that the set-up's answers were written; nothing when they
// were not. Start-up calls it once the first map is on the screen, which a notice shown before would
// not outlive.
void ShowSetupKept(Zorp& z);
// The set-up's last step, once the new station's own position is known (given at the map's QTH
// prompt with INPUT-MY-Posit, or by a first GPS fix): the map list becomes one that maps that place,
// and the map on screen and the status line show it.
void NewUserPositionKnown(Zorp& z, double lat, double lon);
// The sensor refresh period (with its per-device minimum) and the device report period (at least
// 10 s); a new report period restarts the own position schedule. Also SETUP-POSrate.
void AskPeriods(Zorp& z);

}  // namespace zorp
