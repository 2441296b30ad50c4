// The virtual clock: whole microseconds advanced by the waits, a calendar, a zone when asked for.
#include "platform/virtual_clock.h"

#include <cmath>

#include "base/text.h"
#include "platform/real_clock.h"

namespace zorp {

long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year and January and
  // February belong to the year before. For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306,
  // which gives day 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

VirtualClock::VirtualClock(const LocalTime& start) {
  startDay_ = static_cast<double>(DaysFromCivil(start.year, start.month, start.day));
  startSec_ = start.hour * 3600.0 + start.minute * 60.0 + start.second;
}

void VirtualClock::Advance(double seconds) {
  // Zero, negative and NaN steps are ignored, so elapsed time never runs backwards.
  if (seconds > 0) elapsedUs_ += std::llround(seconds * 1e6);
}

void VirtualClock::FollowZone() {
  if (zoned_) return;
  LocalTime start;
  const long day = static_cast<long>(startDay_);
  CivilFromDays(day, start.year, start.month, start.day);
  start.hour = static_cast<int>(startSec_ / 3600);
  start.minute = static_cast<int>((startSec_ - start.hour * 3600.0) / 60);
  start.second = startSec_ - start.hour * 3600.0 - start.minute * 60.0;
  startEpoch_ = EpochOfLocal(start);
  zoned_ = true;
  timerAtUs_ = -1;  // the remembered reading was of the clock without a zone
}

double VirtualClock::UtcOffsetHours() { return zoned_ ? UtcOffsetAt(startEpoch_ + Elapsed() + offset_) : 0; }

LocalTime VirtualClock::Now() {
  if (zoned_) return LocalAt(startEpoch_ + Elapsed() + offset_);
  const double total = startDay_ * 86400.0 + startSec_ + Elapsed() + offset_;
  const double day = std::floor(total / 86400.0);
  double sec = total - day * 86400.0;
  LocalTime t;
  CivilFromDays(static_cast<long>(day), t.year, t.month, t.day);
  t.hour = static_cast<int>(sec / 3600);
  sec -= t.hour * 3600.0;
  t.minute = static_cast<int>(sec / 60);
  t.second = sec - t.minute * 60.0;
  // Adding 11 keeps the sum positive for days before 1970, where % gives a negative remainder: day
  // -5 gives 6, a Saturday.
  t.weekday = static_cast<int>(((static_cast<long>(day) % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return t;
}

// The same arithmetic as Now() up to the time of day, without the calendar: the main loop reads the
// timer several times a turn, millions of turns a simulated day.
double VirtualClock::Timer() {
  // Both inputs must match, because SetTimeOfDay changes the reading without any time elapsing.
  if (elapsedUs_ == timerAtUs_ && offset_ == timerOffset_) return timer_;
  double sec = 0;
  if (zoned_) {
    // The zone's local time of day, summer time included: the calendar is needed here.
    const LocalTime t = Now();
    sec = t.hour * 3600.0 + t.minute * 60.0 + t.second;
  } else {
    const double total = startDay_ * 86400.0 + startSec_ + Elapsed() + offset_;
    sec = total - std::floor(total / 86400.0) * 86400.0;
  }
  const int hour = static_cast<int>(sec / 3600);
  sec -= hour * 3600.0;
  const int minute = static_cast<int>(sec / 60);
  double s = Single(hour * 3600.0 + minute * 60.0 + (sec - minute * 60.0));
  // A value that reaches a full day after Single wraps to 0, so the reading stays below 86400.
  if (s >= 86400.0) s = 0;
  timerAtUs_ = elapsedUs_;
  timerOffset_ = offset_;
  timer_ = s;
  return s;
}

void VirtualClock::SetTimeOfDay(double secondsSinceMidnight) { offset_ += secondsSinceMidnight - Timer(); }

}  // namespace zorp
