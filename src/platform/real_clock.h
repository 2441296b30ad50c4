// The machine's own clock. The time of day can be moved (GPS time lock) without touching the system
// clock: the shift is kept as an offset that Timer() and Now() both apply.
#pragma once

#include <chrono>

#include "base/platform.h"

namespace zorp {

// Local wall-clock time of an epoch time (seconds, with fractions), in the system's zone (TZ).
LocalTime LocalAt(double epoch);
// Hours the system's zone is ahead of UTC at an epoch time, summer time included.
double UtcOffsetAt(double epoch);
// The epoch time of a local wall-clock time in the system's zone; a time that the change to summer
// time skips is taken as the moment after the change.
double EpochOfLocal(const LocalTime& t);

class RealClock : public Clock {
 public:
  // Seeds the random numbers from the clock, so every run draws a different sequence.
  RealClock();
  double Timer() override;
  LocalTime Now() override;
  // Sets the offset so that Timer() reads secondsSinceMidnight now. The shift chosen is the smallest
  // one (at most half a day either way), so a lock just across midnight moves the date too.
  void SetTimeOfDay(double secondsSinceMidnight) override;
  double Elapsed() override;
  double UtcOffsetHours() override;

 private:
  // Seconds since the epoch with fractions, offset applied.
  double ShiftedNow() const;
  // Local time now, the zone's conversion taken from the last reading in the same whole second.
  LocalTime LocalNow(bool coarse = false);
  double offset_ = 0;
  double cachedWhole_ = -1;  // the whole epoch second cached_ holds (offset applied)
  LocalTime cached_;
  std::chrono::steady_clock::time_point start_;
  // The last timer reading and the coarse step (and offset) it was read at.
  long long timerSec_ = -1;
  long timerNsec_ = -1;
  double timerOffset_ = 0;
  double timer_ = 0;
};

}  // namespace zorp
