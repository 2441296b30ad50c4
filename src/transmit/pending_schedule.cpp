// Placeholder until transmit scheduling lands.
#include "transmit/schedule.h"

namespace zorp {
void TransmitPass(Zorp&) {}
void NetconCycle(Zorp&) {}
void DelayedAck(Zorp&) {}
void LongPeriodCheck(Zorp&) {}
void AutospaceCheck(Zorp&) {}
void MeteorScatterPass(Zorp&) {}
}  // namespace zorp
