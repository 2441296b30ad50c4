// The quit command: leave with the TNC restored and the picture saved, leave at once, or resume.
#pragma once

namespace zorp {

struct Zorp;

// Asks "Quit with changes, eXit and save, ESC with no saves, any key to resume". ESC throws
// ProgramEnd at once; "Q" and "X" restore the TNC, save the backup and throw ProgramEnd; any other
// key (Enter, the prompt's time-out) returns to the loop.
void Quit(Zorp& z);
// The "Q" or "X" way out without the question: opens SYSTEM\RESTORE.TNC for the TNC restore (noting
// when it is missing), then "Q" saves BACKUP.BK after asking for the name and "X" saves
// BAKS\BACKUP.BK. Returns; the caller ends the program.
void RestoreAndSave(Zorp& z, char quitKey);

// The way out for a request from outside the program (the window's close button, SIGTERM, SIGHUP,
// SIGINT): the operator's eXit without the question — the TNC restored with RESTORE.TNC, the backup
// saved as BAKS\BACKUP.BK, the NMEA log closed. Call it after the platform was told the exit runs
// (Platform::SetClosing); returns when done (a further request throws ProgramEnd).
void ExitOnRequest(Zorp& z);

}  // namespace zorp
