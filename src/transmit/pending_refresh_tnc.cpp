// Placeholder until the TNC link's periodic refresh lands: the hand-off does nothing observable.
#include "transmit/own_reports.h"

namespace zorp {
void RefreshTNC(Zorp&) {}
}  // namespace zorp
