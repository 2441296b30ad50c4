#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/text.h"
#include "platform/real_clock.h"
#include "platform/virtual_clock.h"

namespace zorp {
namespace {

// A clock standing still at a chosen moment, for the shared date and time texts.
class FixedClock : public Clock {
 public:
  LocalTime at;
  double Timer() override { return 0; }
  LocalTime Now() override { return at; }
  void SetTimeOfDay(double) override {}
  double Elapsed() override { return 0; }
};

TEST(Clock, RndStaysInTheHalfOpenUnitRangeAndSpreads) {
  FixedClock c;
  c.Seed(1);
  int buckets[10] = {};
  for (int i = 0; i < 100000; ++i) {
    double r = c.Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ++buckets[static_cast<int>(r * 10)];
  }
  for (int b : buckets) {
    EXPECT_GT(b, 9500);
    EXPECT_LT(b, 10500);
  }
}

TEST(Clock, TheSameSeedGivesTheSameSequence) {
  FixedClock a, b;
  a.Seed(42);
  b.Seed(42);
  std::set<double> seen;
  for (int i = 0; i < 100; ++i) {
    double x = a.Rnd();
    EXPECT_EQ(x, b.Rnd());
    seen.insert(x);
  }
  EXPECT_EQ(seen.size(), 100u);
  b.Seed(43);
  a.Seed(42);
  EXPECT_NE(a.Rnd(), b.Rnd());
  // Seed zero is a seed like any other, not a stuck generator.
  a.Seed(0);
  EXPECT_NE(a.Rnd(), a.Rnd());
}

TEST(Clock, DateAndTimeTextsAreZeroPadded) {
  FixedClock c;
  c.at.year = 2024;
  c.at.month = 3;
  c.at.day = 7;
  c.at.hour = 4;
  c.at.minute = 5;
  c.at.second = 6.97;
  EXPECT_EQ(c.DateText(), "03-07-2024");
  EXPECT_EQ(c.TimeText(), "04:05:06");
  c.at.hour = 23;
  c.at.minute = 59;
  c.at.second = 59.999;
  EXPECT_EQ(c.TimeText(), "23:59:59");
}

// Distance between two times of day on the 24-hour circle.
double DayDistance(double a, double b) {
  double d = std::fabs(a - b);
  return std::min(d, 86400.0 - d);
}

TEST(RealClock, SetTimeOfDayShiftsTimerAndNowTogether) {
  RealClock c;
  for (double want : {3600.0, 45000.5, 86399.9, 0.0, 120.0}) {
    c.SetTimeOfDay(want);
    double t = c.Timer();
    EXPECT_LT(DayDistance(t, want), 1.0) << want;
    LocalTime n = c.Now();
    double fromNow = n.hour * 3600.0 + n.minute * 60.0 + n.second;
    EXPECT_LT(DayDistance(fromNow, want), 1.0) << want;
  }
}

TEST(RealClock, TimerStaysWithinOneDay) {
  RealClock c;
  for (double want : {86399.999, 90000.0, -1.0, 172800.0 + 5}) {
    c.SetTimeOfDay(want);
    double t = c.Timer();
    EXPECT_GE(t, 0.0) << want;
    EXPECT_LT(t, 86400.0) << want;
  }
  c.SetTimeOfDay(90000.0);
  EXPECT_LT(DayDistance(c.Timer(), 3600.0), 1.0);
  c.SetTimeOfDay(-1.0);
  EXPECT_LT(DayDistance(c.Timer(), 86399.0), 1.0);
}

TEST(RealClock, TimerHasSinglePrecision) {
  RealClock c;
  c.SetTimeOfDay(50000.123456);
  double t = c.Timer();
  EXPECT_EQ(t, static_cast<double>(static_cast<float>(t)));
}

TEST(RealClock, ElapsedNeverGoesBack) {
  RealClock c;
  double a = c.Elapsed();
  c.SetTimeOfDay(10.0);
  double b = c.Elapsed();
  EXPECT_GE(a, 0.0);
  EXPECT_GE(b, a);
}

TEST(RealClock, TwoClocksDrawDifferentSequences) {
  RealClock a;
  RealClock b;
  EXPECT_NE(a.Rnd(), b.Rnd());
}

// The timer skips the calendar work of Now() but must read exactly what Now()'s time of day gives,
// across midnight, after a time lock and late in the day where single precision rounds to 1/128 s.
TEST(VirtualClock, TimerIsNowsTimeOfDayInSinglePrecision) {
  LocalTime start;
  start.year = 2026;
  start.month = 12;
  start.day = 31;
  start.hour = 23;
  start.minute = 59;
  start.second = 58.5;
  VirtualClock c(start);
  auto fromNow = [&] {
    const LocalTime t = c.Now();
    const double s = Single(t.hour * 3600.0 + t.minute * 60.0 + t.second);
    return s >= 86400.0 ? 0.0 : s;
  };
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(c.Timer(), fromNow()) << i;
    c.Advance(i % 7 == 0 ? 0.01 : 0.37);
    if (i == 1500) c.SetTimeOfDay(86399.99);
  }
}

}  // namespace
}  // namespace zorp
