// Own-report scheduling: the per-pass transmit scheduler and the special schedules the housekeeping
// pass drives.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// The decaying back-off step for every repeated own packet: grows period by about factor (with a
// random spread) up to capFactor times the path's ceiling, and sets due to now + period.
void Reschedule(Zorp& z, double& period, double factor, double capFactor, bool capOn, double& due);
// The number of digipeaters the wanted path uses (RivOzi mode counts 3).
int PathHops(const Zorp& z);

// The per-pass scheduler: midnight reset (and the daily save), status, position, objects, messages.
void TransmitPass(Zorp& z);
// The steps of one pass, also run alone by the XMT menu (with Forced set): the status report and its
// reschedule; the own position (rescheduled only when not forced); every own object that is due (all
// of them when forced).
void StatusStep(Zorp& z);
void PositionStep(Zorp& z);
void ObjectStep(Zorp& z);
// The countdown of the top status slot ("ToGo:" or "OFF! " and the time to each due report), and the
// query the operator asked for, sent on this pass.
void CountdownDisplay(Zorp& z);
// Once per packet, after 13 s: warns when the own packet was not heard back through a digipeater.
void DigipeatCheck(Zorp& z);
// prefix followed by the two-character time to go until dueTime.
std::string TimeToGoText(const Zorp& z, std::string_view prefix, double dueTime);
// NETCON cycling: when on and its period has passed, sends the next received object as this
// station's and restarts the period.
void NetconCycle(Zorp& z);
// The delayed acknowledgement: counts AckCountdown up by 5 and sends AckText once it exceeds 30.
void DelayedAck(Zorp& z);
// Every two hours the status interval drops back to 120 s, so the TNC's own beacon text is re-armed
// soon even after a long quiet spell.
void LongPeriodCheck(Zorp& z);
// Space-station operation: a quick status schedule while a space station is heard and the own
// packet has not come back digipeated; forgets the digipeat after 600 s.
void AutospaceCheck(Zorp& z);
// The meteor-scatter sender, when that format is on (the caller tests TransmitEnabled).
void MeteorScatterPass(Zorp& z);

}  // namespace zorp
