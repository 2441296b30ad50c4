// Placeholder until the telemetry page lands: the hand-off does nothing observable.
#include "decode/telemetry.h"

namespace zorp {
void ShowTelemetry(Zorp&, int) {}
}  // namespace zorp
