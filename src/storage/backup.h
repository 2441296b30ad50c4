// The backup file: the whole working picture saved and reloaded, and shared over a network drive.
#pragma once

namespace zorp {

struct Zorp;

// Writes the backup; with ask the operator is asked for the name first (and it is completed with
// the BAKS directory and BK extension), otherwise FileName is used as it stands. "BAKS\NONE.BK"
// writes nothing. After a written save the track history and traffic log follow (forced when the
// name is unique); an open NMEA log is closed.
void SaveBackup(Zorp& z, bool ask);
// Reads the file named in FileName (completed in place); mode 'L' replaces what is held, 'A'
// appends to it. A file that cannot be opened changes nothing beyond the trap's note ("NotFnd" for a
// missing one).
// A file that cannot be read or holds no text (binary bytes, an absurd line) is not loaded: the trap
// shows the system's reason and the file; at start-up (atStartUp) stderr is told too.
void LoadBackup(Zorp& z, char mode, bool atStartUp = false);
// The start-up reload of BAKS\BACKUP.BK in mode 'L'. A missing one is only recorded in FileMissing.
void ReloadAtStartUp(Zorp& z);
// Start-up skipped the reload (no own position, or "/N"): an existing BAKS\BACKUP.BK is marked
// unread, so that the first save over it (quit, eXit, a save named BACKUP) first copies it to the
// name a FILE-Save would take now, BAKS\BKddhhmm.BK, or the first free BKddhhmmA.BK..Z.BK after it.
// When no copy can be made, that save writes nothing and the old file stays.
void NoteBackupNotReloaded(Zorp& z);
// One exchange of a sharing master (saves) or slave (loads and redraws the map), due by the
// housekeeping pass.
void ExchangeSharedBackup(Zorp& z);
// What the quit command tells the operator about the save before it asks.
void ShowQuitNotice(Zorp& z);
// The first transmit pass after midnight: with the DailySave setting on, a dated backup.
void DailySave(Zorp& z);

// The first scheduler pass after midnight: the daily backup save, when it is enabled.
void DailySave(Zorp& z);

}  // namespace zorp
