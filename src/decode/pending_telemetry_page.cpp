// Placeholder until the telemetry page lands: nothing is drawn.
#include "decode/telemetry_page.h"

namespace zorp {
void ShowTelemetry(Zorp&, int) {}
}  // namespace zorp
