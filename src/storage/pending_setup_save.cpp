// Placeholder until SETUP-SAVE lands.
#include "storage/setup_save.h"

namespace zorp {
void SetupSave(Zorp&) {}
}  // namespace zorp
