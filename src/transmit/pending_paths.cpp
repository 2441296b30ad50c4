// Placeholder until the path commands land.
#include "transmit/paths.h"

namespace zorp {
void EditPaths(Zorp&, std::string&) {}
void SetUnproto(Zorp&) {}
}  // namespace zorp
