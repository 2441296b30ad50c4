// A clock that moves only when the program waits: headless runs and tests are reproducible to the
// hundredth of a second.
#pragma once

#include "base/platform.h"

namespace zorp {

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(const LocalTime& start);
  double Timer() override;
  LocalTime Now() override;
  void SetTimeOfDay(double secondsSinceMidnight) override;
  double Elapsed() override { return static_cast<double>(elapsedUs_) / 1e6; }
  void Advance(double seconds);
  // From now on the clock keeps the system's zone (TZ): the start time is local time there, the
  // local time follows its summer time, and UtcOffsetHours reports its offset. Without it the clock
  // knows no zone: its local time is UTC.
  void FollowZone();
  double UtcOffsetHours() override;

 private:
  double startDay_ = 0;  // days since 1970-01-01 of the start date (local)
  double startSec_ = 0;  // seconds since midnight at the start
  // Microseconds since the start, counted whole so that a sum of slices lands exactly on the
  // times a script names (400 slices of 0.01 s are 4 s, not 3.9999999).
  long long elapsedUs_ = 0;
  double offset_ = 0;  // SetTimeOfDay offset
  bool zoned_ = false;
  double startEpoch_ = 0;  // the start as an epoch time, when zoned
  // The last Timer() reading and the clock it was read at: the clock only moves in Advance and
  // SetTimeOfDay, and a turn reads the timer many times.
  long long timerAtUs_ = -1;
  double timerOffset_ = 0, timer_ = 0;
};

// Days since 1970-01-01 for a civil date, and back.
long DaysFromCivil(int y, int m, int d);
void CivilFromDays(long z, int& y, int& m, int& d);

}  // namespace zorp
