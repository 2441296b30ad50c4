// The timed tasks run about every 4.5 s by the main loop.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

// One pass, in its fixed order: time stamps, net-minimize expiry, the stale-fix flag, backup sharing,
// NETCON, the hourly roll, alarms, screen saver, the long-idle reorder, the transmit scheduler, the
// delayed acknowledgement, the log request, channel load and the special operating modes.
void Housekeeping(Zorp& z);
// The hourly tasks after the history roll.
void HourlyTasks(Zorp& z);
// Writes "TIME * TICK:" + time + " " + date into the traffic-page ring: a run of ticks keeps only
// its first and its newest, so an idle night does not push the traffic out.
void AddTimeTick(Zorp& z, const std::string& tick);

}  // namespace zorp
