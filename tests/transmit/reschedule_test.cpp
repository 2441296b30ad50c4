/*
 * Checks the back-off arithmetic on its own: a period grows with each report up to a ceiling that
 * depends on the number of hops in the path.
 */
#include <gtest/gtest.h>

#include "test_rig.h"
#include "transmit/schedule.h"

namespace zorp {
namespace {

struct HopCase {
  const char* path;
  double netMode;
  int hops;
};

// The count is one plus the commas before the first slash: A,B,C/X,Y has two, giving 3. Net mode
// gives 3 for a path that would otherwise count 1.
TEST(Reschedule, HopsCountCommasBeforeTheSlash) {
  const HopCase cases[] = {
      {" VIA WIDE", 0, 1}, {" VIA RELAY,WIDE", 0, 2}, {" VIA A,B,C/X,Y", 0, 3},
      {"", 0, 1},          {" VIA WIDE", -1, 3},      {" VIA A/B,C,D", 0, 1},
  };
  for (const auto& c : cases) {
    test::Rig r;
    r.z.set.UNPROTOpath = c.path;
    r.z.set.NetMode = c.netMode;
    EXPECT_EQ(PathHops(r.z), c.hops) << c.path;
  }
}

TEST(Reschedule, GrowsWithinTheSpreadAndStopsAtTheCeiling) {
  test::Rig r;
  r.z.set.UNPROTOpath = " VIA RELAY,WIDE";  // ceiling 900
  double period = 300, due = 0;
  for (int i = 0; i < 50; ++i) {
    const double before = period;
    Reschedule(r.z, period, 2.1, 1, true, due);
    EXPECT_LE(period, 900);
    // The factor varies by 0.25 around 2.1, so 300 becomes 557 to 707. The second step would
    // exceed 1032 and is held at 900.
    EXPECT_GE(period, std::min(900.0, 2 + before * 1.85 - 1e-3));
    EXPECT_LE(period, 2 + before * 2.35 + 1e-3);
    EXPECT_NEAR(due, r.z.io.clock().Timer() + period, 1e-3);
  }
  EXPECT_EQ(period, 900);
  r.z.set.MaxPeriod = 500;
  Reschedule(r.z, period, 2.1, 1, true, due);
  EXPECT_EQ(period, 500);
  // With the flag false the ceiling is not applied, and 500 grows to at least 927.
  Reschedule(r.z, period, 2.1, 1, false, due);
  EXPECT_GT(period, 500);
}

TEST(Reschedule, SingleHopCeilingIsSixHundred) {
  test::Rig r;
  double period = 5000, due = 0;
  Reschedule(r.z, period, 1.9, 1, true, due);
  EXPECT_EQ(period, 600);
}

}  // namespace
}  // namespace zorp
