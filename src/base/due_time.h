// When a timed step falls due, by the one rule every timed step of the main loop follows: once the
// timer (seconds since midnight) is more than the step's period away from its reference time, either
// way. Either way, because the timer starts again at midnight: a reference time left on the other
// side of it is then far away, and the step falls due at once.
#pragma once

namespace zorp {

// A step's timing: due once the timer is more than period seconds from since, and from alsoSince too
// for a step timed from two events (both must be that old).
struct DueTime {
  DueTime(double since, double period) : DueTime(since, since, period) {}
  DueTime(double since, double alsoSince, double period) : since(since), alsoSince(alsoSince), period(period) {}
  double since = 0;
  double alsoSince = 0;
  double period = 0;
};

// The turn's test: the difference is strictly more than the period.
bool IsDue(const DueTime& t, double now);
// The idle wait's count: seconds from now until the difference reaches the period (the step is due
// just after it; the wait adds its margin), 0 when it is due already. The next midnight counts too:
// once the timer has started again from 0, a reference time more than the period from 0 is far away.
double SecondsUntilDue(const DueTime& t, double now);

}  // namespace zorp
