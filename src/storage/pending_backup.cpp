// Placeholder until the backup file lands.
#include "storage/backup.h"

namespace zorp {
void SaveBackup(Zorp&, bool) {}
void LoadBackup(Zorp&, char) {}
void ExchangeSharedBackup(Zorp&) {}
void DailySave(Zorp&) {}
}  // namespace zorp
