// The machine's clock: the coarse timer, the zone's conversion once a second, the moved time of day.
#include "platform/real_clock.h"

#include <cmath>
#include <ctime>

#include "base/text.h"

namespace zorp {

namespace {

constexpr double kDay = 86400.0;

double EpochSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The timer's reading: the kernel's coarse clock steps a few milliseconds at a time, finer than any
// period the timer measures (single precision rounds to that much itself late in the day), and is
// read at a fraction of the fine clock's cost (the decoders read the timer several times a line).
double CoarseEpochSeconds() {
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &ts) != 0) return EpochSeconds();
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double SinceMidnight(const LocalTime& t) { return t.hour * 3600.0 + t.minute * 60.0 + t.second; }

}  // namespace

LocalTime LocalAt(double epoch) {
  // Floor, not truncation, keeps the fraction in [0, 1) before 1970 too: -0.25 gives second -1
  // plus 0.75.
  double whole = std::floor(epoch);
  std::time_t tt = static_cast<std::time_t>(whole);
  std::tm tm{};
  localtime_r(&tt, &tm);
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec + (epoch - whole);
  t.weekday = tm.tm_wday;
  return t;
}

double UtcOffsetAt(double epoch) {
  std::time_t tt = static_cast<std::time_t>(std::floor(epoch));
  std::tm tm{};
  localtime_r(&tt, &tm);
  return static_cast<double>(tm.tm_gmtoff) / 3600.0;
}

double EpochOfLocal(const LocalTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  const double whole = std::floor(t.second);
  tm.tm_sec = static_cast<int>(whole);
  // -1 makes mktime work out from the zone whether summer time applies.
  tm.tm_isdst = -1;
  return static_cast<double>(std::mktime(&tm)) + (t.second - whole);
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {
  auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  auto mono = start_.time_since_epoch().count();
  Seed(static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(mono) << 17));
}

double RealClock::ShiftedNow() const { return EpochSeconds() + offset_; }

// The zone's conversion depends only on the whole second, and it is the dearest part of a reading
// (the decoders read the time of day several times a line): it is done once a second.
LocalTime RealClock::LocalNow(bool coarse) {
  const double epoch = (coarse ? CoarseEpochSeconds() : EpochSeconds()) + offset_;
  const double whole = std::floor(epoch);
  if (whole != cachedWhole_) {
    cachedWhole_ = whole;
    cached_ = LocalAt(whole);
  }
  LocalTime t = cached_;
  t.second += epoch - whole;
  return t;
}

double RealClock::Timer() {
  // The coarse clock steps every few milliseconds and the decoders read the timer several times a
  // line: a reading of the same step (and offset) gives what the last one gave, without the zone
  // look-up, the remainder and the rounding again.
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &ts) == 0 && ts.tv_sec == timerSec_ && ts.tv_nsec == timerNsec_ &&
      offset_ == timerOffset_)
    return timer_;
  double t = Single(std::fmod(SinceMidnight(LocalNow(true)), kDay));
  // Single rounding can lift the last fraction of a day to 86400 itself, which is midnight.
  if (t >= kDay || t < 0) t = 0;
  // Kept only when the step read above is the one the reading came from.
  timespec after{};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &after) == 0 && after.tv_sec == ts.tv_sec && after.tv_nsec == ts.tv_nsec) {
    timerSec_ = ts.tv_sec;
    timerNsec_ = ts.tv_nsec;
    timerOffset_ = offset_;
    timer_ = t;
  }
  return t;
}

LocalTime RealClock::Now() { return LocalNow(); }

void RealClock::SetTimeOfDay(double secondsSinceMidnight) {
  if (!std::isfinite(secondsSinceMidnight)) return;
  double want = std::fmod(secondsSinceMidnight, kDay);
  if (want < 0) want += kDay;
  // Measured from the unshifted clock, so a new offset replaces the old one instead of adding to
  // it.
  double now = SinceMidnight(LocalAt(EpochSeconds()));
  double shift = std::fmod(want - now, kDay);
  // At 23:59:50 a wanted 5 gives 5 - 86390 = -86385, which becomes +15: the date moves on to the
  // next day.
  if (shift >= kDay / 2) shift -= kDay;
  if (shift < -kDay / 2) shift += kDay;
  offset_ = shift;
}

double RealClock::UtcOffsetHours() { return UtcOffsetAt(ShiftedNow()); }

double RealClock::Elapsed() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

}  // namespace zorp
