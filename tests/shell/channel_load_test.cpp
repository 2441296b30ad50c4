#include "shell/channel_load.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

TEST(ChannelLoad, ReportTable) {
  const struct {
    double packets, seconds;
    bool dozing;
    const char* shown;  // row ScreenRows - 2 from column 62, "" when nothing shows
  } cases[] = {
      {30, 15, false, " Channel Load 400 %"},  // INT(30 x 200 / 15)
      {2, 15, false, ""},                      // 26 is below the threshold
      {3, 20, false, ""},                      // exactly 30 is not more than 30
      {4, 25, false, " Channel Load 32 %"},
      {30, 15, true, ""},                        // a dozing screen shows nothing
      {3000, 600, false, ""},                    // 600 s or more: no figure at all
      {3000, 599, false, " Channel Load 1001"},  // cut at column 80, never wrapped onto the next row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.packets << " in " << c.seconds << " s");
    test::Rig r;
    Zorp& z = r.z;
    z.ui.ScreenOff = c.dozing;
    z.loop.LastLoadTime = z.io.clock().Timer();
    z.loop.PacketCount = c.packets;
    r.platform.virtualClock().Advance(c.seconds);
    ChannelLoad(z);
    EXPECT_EQ(RTrim(Mid(z.io.screen().RowText(z.ui.ScreenRows - 2), 62)), c.shown);
    EXPECT_EQ(z.loop.PacketCount, 0);  // the count restarts in every case
    EXPECT_EQ(z.loop.LastLoadTime, z.io.clock().Timer());
  }
}

TEST(ChannelLoad, BackwardsClockGivesNoFigure) {
  EXPECT_EQ(LoadPercent(30, -86380), -1);
  EXPECT_EQ(LoadPercent(30, 0), -1);
  EXPECT_EQ(LoadPercent(30, 15), 400);
}

}  // namespace
}  // namespace zorp
