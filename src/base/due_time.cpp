// The due rule of the timed steps, and the wait's count of it across midnight.
#include "base/due_time.h"

#include <algorithm>
#include <cmath>

namespace zorp {

namespace {

constexpr double kSecondsPerDay = 86400;

bool Far(double since, double period, double now) { return std::abs(now - since) > period; }

double UntilFar(double since, double period, double now) {
  if (Far(since, period, now)) return 0;
  const double passes = since + period - now;
  return Far(since, period, 0) ? std::min(passes, kSecondsPerDay - now) : passes;
}

}  // namespace

bool IsDue(const DueTime& t, double now) { return Far(t.since, t.period, now) && Far(t.alsoSince, t.period, now); }

double SecondsUntilDue(const DueTime& t, double now) {
  return std::max(UntilFar(t.since, t.period, now), UntilFar(t.alsoSince, t.period, now));
}

}  // namespace zorp
