// Placeholder until direction finding lands: no fade point is made.
#include "sensors/fade_point.h"

namespace zorp {
std::string MarkFadePoint(Zorp&, std::string_view) { return {}; }
}  // namespace zorp
