// Placeholder until the new-user set-up lands.
#include "storage/new_user_setup.h"

namespace zorp {
void NewUserSetup(Zorp&) {}
}  // namespace zorp
