// Placeholder until direction finding lands: the hand-off does nothing observable.
#include "sensors/direction_finding.h"

namespace zorp {
void BuildDfReport(Zorp&, double, double, double, std::string_view, std::string&) {}
}  // namespace zorp
