// Placeholder until the view ring lands.
#include "decode/view_ring.h"

namespace zorp {
void AddToViewRing(Zorp&, std::string_view) {}
}  // namespace zorp
