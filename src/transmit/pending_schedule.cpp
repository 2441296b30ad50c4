// Placeholder until transmit scheduling lands. The message retries and the delayed acknowledgement
// already run, so that messaging works end to end meanwhile; no own reports are sent.
#include "transmit/schedule.h"

#include "core/zorp.h"
#include "messaging/compose.h"
#include "transmit/paths.h"
#include "transmit/tnc.h"

namespace zorp {
void TransmitPass(Zorp& z) {
  MessageStep(z, "");
  z.sched.Forced = false;
}
void NetconCycle(Zorp&) {}
void DelayedAck(Zorp& z) {
  SchedState& s = z.sched;
  if (s.AckCountdown == 0) return;
  s.AckCountdown += 5;
  if (s.AckCountdown <= 30) return;
  ChoosePath(z, 1);
  SendPacket(z, 1, s.AckText);
  s.AckCountdown = 0;
}
void LongPeriodCheck(Zorp&) {}
void AutospaceCheck(Zorp&) {}
void MeteorScatterPass(Zorp&) {}
}  // namespace zorp
