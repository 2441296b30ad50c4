/*
 * Drives the input menu and its position prompt with queued keystrokes, then reads the outcome
 * from the station rows, the schedule and the screen. The keys must be queued before the call and
 * must answer the prompts in order, because the dialogue takes them as it runs. In row 0, columns
 * 19-36 hold the position and 38-40 the heading, so the checks pick out those columns.
 */
#include "transmit/input_menu.h"

#include <gtest/gtest.h>

#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

TEST(PositionEntry, CoarseScaleBlanksWhatItCannotResolve) {
  const std::pair<double, const char*> cases[] = {
      {1, "4230.57N/07130.43W"},   {4, "4230.5 N/07130.4 W"},    {32, "4230.  N/07130.  W"},
      {300, "423 .  N/0713 .  W"}, {4096, "42  .  N/071  .  W"},
  };
  for (const auto& [scale, want] : cases) {
    TxRig r;
    // The view range decides how many digits survive. At 4 the hundredths of a minute go, at 32
    // all the minute decimals, at 300 the whole minutes too, and at 4096 only the degrees remain.
    r.z.set.ViewRange = scale;
    r.Keys("\r\r");
    std::string got;
    EXPECT_TRUE(PositionEntry(r.z, "4230.57N/07130.43W", got));
    EXPECT_EQ(got, want) << scale;
  }
}

TEST(PositionEntry, AnswersOverwriteATemplateAndBadTextIsAskedAgain) {
  TxRig r;
  r.z.set.ViewRange = 1;
  std::string got;
  // A typed answer replaces the whole field: 39 blanks the old minutes instead of leaving
  // 3930.57N. The second return keeps the longitude offered.
  r.Keys("39\r\r");
  EXPECT_TRUE(PositionEntry(r.z, "4230.57N/07130.43W", got));
  EXPECT_EQ(got, "39  .  N/07130.43W");
  r.Keys("\r71\rx\r07130.00\r");  // 71 leaves "710  .  W": no leading zero
  const double before = r.Now();
  EXPECT_TRUE(PositionEntry(r.z, "4230.57N/07130.43W", got));
  EXPECT_EQ(got, "4230.57N/07130.00W");
  EXPECT_GE(r.Now(), before + 2);  // the 2 s pause after the notice
  r.Keys("\r\r");
  EXPECT_FALSE(PositionEntry(r.z, "4230.57N/07130.43X", got));  // nothing given to a text that cannot go
}

TEST(InputMenu, StatusPositionAndHeading) {
  TxRig r;
  r.z.set.ViewRange = 1;
  r.Keys("MSOn the air\r");
  InputMenu(r.z);
  // The status text as the prompt gives it: in capitals.
  EXPECT_EQ(RTrim(r.z.stn.BeaconList[0]), "N0CALL    " + r.z.stn.LocalStamp7 + ">" + r.z.stn.ZuluStamp + "ON THE AIR");
  EXPECT_EQ(r.z.sched.StatusPeriod, 8);
  EXPECT_EQ(r.z.sched.StatusDue, r.Now());

  r.Keys(
      "MP4231.00\r\r"
      "\r\r\r\r\rY");  // then the report dialogue: keep everything
  InputMenu(r.z);
  EXPECT_EQ(Mid(r.z.stn.Line(0), 19, 18), "4231.00N/07130.00W");
  EXPECT_EQ(r.z.sched.PosPeriod, 5);
  EXPECT_EQ(r.z.stn.HookedStn, 0);

  r.z.set.MagVariation = -14;
  // The variation is added to a magnetic heading: 90 - 14 = 76. The R form then turns from the
  // stored heading, 76 + 20 = 96, so a stored heading of zero gives it nothing to turn from and
  // brings the notice.
  r.Keys("MH090M\r");
  InputMenu(r.z);
  EXPECT_EQ(Mid(r.z.stn.Line(0), 38, 3), "076");
  r.Keys("MH20R\r");
  InputMenu(r.z);
  EXPECT_EQ(Mid(r.z.stn.Line(0), 38, 3), "096");
  r.z.gps.OwnHeading = 0;
  r.Keys("MH20R\r");
  InputMenu(r.z);
  EXPECT_EQ(Mid(r.z.stn.Line(0), 38, 3), "000");
  EXPECT_NE(r.z.io.screen().RowText(r.z.ui.ScreenRows - 2).find("Vehicle HEADING is ZERO!"), std::string::npos);
}

TEST(InputMenu, AddObjectAtTheCursorOnlyOnTheMap) {
  TxRig r;
  r.z.set.ViewRange = 1;
  r.z.view.CursorLat = 42.5;
  r.z.view.CursorLon = 71.25;
  r.z.ui.ScreenPage = Page::Positions;
  r.Keys("A");
  InputMenu(r.z);
  EXPECT_EQ(r.z.stn.StnCount, 0);
  r.z.ui.ScreenPage = Page::Map;
  r.Keys(
      "A\r\rFieldDay\r"
      "\r\r\r\r\rY");
  InputMenu(r.z);
  ASSERT_EQ(r.z.stn.StnCount, 1);
  EXPECT_EQ(RTrim(r.z.stn.Line(1)), "FIELDDAY  +" + r.z.stn.ZuluStamp + "4230.00N/07115.00W/object");
  EXPECT_EQ(r.z.stn.XmtState(1), 5);
  EXPECT_EQ(r.z.stn.XmtTime(1), r.Now());
}

}  // namespace
}  // namespace zorp
