// Placeholder until the telemetry page lands.
#include "decode/telemetry_page.h"

namespace zorp {
void ShowTelemetry(Zorp&, int) {}
}  // namespace zorp
