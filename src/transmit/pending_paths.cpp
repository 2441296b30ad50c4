// Placeholder until the path commands land.
#include "transmit/paths.h"

namespace zorp {
void EditPaths(Zorp&, std::string&) {}
void SetUnproto(Zorp&) {}
void ChoosePath(Zorp&, int) {}
bool SelectNamedPath(Zorp&, std::string_view) { return false; }
}  // namespace zorp
