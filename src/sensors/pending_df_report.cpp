// Placeholder until the DF report fields land: the hand-off does nothing observable.
#include "sensors/df_report.h"

namespace zorp {
void BuildDfReport(Zorp&, double, double, double, std::string_view, std::string&) {}
void EnterDfReport(Zorp&, std::string&) {}
void EncodePhgDfs(Zorp&, std::string&, bool) {}
}  // namespace zorp
