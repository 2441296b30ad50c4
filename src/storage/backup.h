// The backup file: the whole working picture saved and reloaded, and shared over a network drive.
#pragma once

namespace zorp {

struct Zorp;

// Writes the backup; with ask the operator is asked for the name first, otherwise FileName is used.
void SaveBackup(Zorp& z, bool ask);
// Reads the file named in FileName; mode 'L' replaces what is held, 'A' appends to it.
void LoadBackup(Zorp& z, char mode);
// One exchange of a sharing master (saves) or slave (loads and redraws the map), due by the
// housekeeping pass.
void ExchangeSharedBackup(Zorp& z);

// The first scheduler pass after midnight: the daily backup save, when it is enabled.
void DailySave(Zorp& z);

}  // namespace zorp
