// Placeholder until the list pages land.
#include "pages/list_pages.h"

namespace zorp {
void ShowPositions(Zorp&) {}
}  // namespace zorp
