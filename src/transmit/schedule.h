// Own-report scheduling: the per-pass transmit scheduler and the special schedules the housekeeping
// pass drives.
#pragma once

namespace zorp {

struct Zorp;

// The decaying back-off step for every repeated own packet: grows period by about factor (with a
// random spread) up to capFactor times the path's ceiling, and sets due to now + period.
void Reschedule(Zorp& z, double& period, double factor, double capFactor, bool capOn, double& due);
// The number of digipeaters the wanted path uses (RivOzi mode counts 3).
int PathHops(const Zorp& z);

// The per-pass scheduler: midnight reset (and the daily save), status, position, objects, messages.
void TransmitPass(Zorp& z);
// NETCON cycling: when on and its period has passed, sends the next received object as this
// station's and restarts the period.
void NetconCycle(Zorp& z);
// The delayed acknowledgement: counts AckCountdown up by 5 and sends AckText once it exceeds 30.
void DelayedAck(Zorp& z);
// Resets the long-period timer to 120 when more than 7200 s have passed since its reference.
void LongPeriodCheck(Zorp& z);
// Space-station operation: a quick status schedule while a space station is heard and the own
// packet has not come back digipeated; forgets the digipeat after 600 s.
void AutospaceCheck(Zorp& z);
// The meteor-scatter sender, when that format is on (the caller tests TransmitEnabled).
void MeteorScatterPass(Zorp& z);

}  // namespace zorp
