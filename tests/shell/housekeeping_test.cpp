/*
 * Runs the periodic housekeeping pass on a rig with a virtual clock and checks what the pass
 * changes. The step table gives each case a fresh rig: one function sets the state, a single
 * Housekeeping call runs, and another reads the result. Times are set relative to the rig's clock,
 * so a case can sit just inside or just outside a limit. The tests after the table need more than
 * one plain pass: another start date, a second pass, a minute of main-loop turns, or direct calls
 * of AddTimeTick.
 */
#include "shell/housekeeping.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/station_table.h"
#include "base/text.h"
#include "shell/main_loop.h"
#include "test_rig.h"

namespace zorp {
namespace {

// Timer counts seconds from midnight, so it is about 52200 at 14:30 and the 10000 s subtracted
// below still give a time on the same day.
double Now(Zorp& z) { return z.io.clock().Timer(); }

// A rig whose history already belongs to the current hour, so a pass does not roll it.
struct HkRig : test::Rig {
  HkRig() {
    // The first history character holds the hour as 32 + hour, here '.' for 14. With any other
    // hour in it the pass would roll the history and disturb the cases that count on it staying
    // put.
    z.stn.Hist(0)[0] = static_cast<char>(32 + 14);
    // A key "just pressed" keeps the idle steps quiet; the cases that want them set this time back
    // themselves.
    z.loop.LastKeyTime = Now(z);
  }
  std::string Row(int row) { return z.io.screen().RowText(row); }
};

TEST(Housekeeping, StepTable) {
  const struct {
    const char* name;
    std::function<void(HkRig&)> before;
    std::function<void(HkRig&)> check;
  } cases[] = {
      {"next pass 4.5 to 5.5 s on", [](HkRig&) {},
       [](HkRig& r) {
         // The stored time is at most a second after the pass and not the due time itself. The
         // rest of the 4.5 to 5.5 s comes from how the main loop compares the clock with it.
         EXPECT_GE(r.z.loop.NextHousekeep, Now(r.z));
         EXPECT_LT(r.z.loop.NextHousekeep, Now(r.z) + 1);
       }},
      {"stamps refreshed", [](HkRig& r) { r.z.stn.LocalStamp = "xxxxxx"; },
       [](HkRig& r) {
         EXPECT_EQ(r.z.stn.LocalStamp, "221430");
         EXPECT_EQ(r.z.stn.LocalStamp7, "221430 ");
         EXPECT_EQ(r.z.stn.ZuluStamp, "221930z");
       }},
      {"net minimize over after 400 + CurStn s",
       [](HkRig& r) {
         r.z.loop.TransmitEnabled = false;
         r.z.stn.CurStn = 0;
         // The limit is 400 + 0 = 400 s, so 401 s is over it. A MinimizeTime of 0 afterwards means
         // that no minimize is running.
         r.z.loop.MinimizeTime = Now(r.z) - 401;
       },
       [](HkRig& r) {
         EXPECT_EQ(r.z.loop.MinimizeTime, 0);
         EXPECT_TRUE(r.z.loop.TransmitEnabled);
       }},
      {"net minimize lasts longer with a higher CurStn",
       [](HkRig& r) {
         r.z.loop.TransmitEnabled = false;
         r.z.stn.CurStn = 5;
         // The limit is now 400 + 5 = 405 s, so 402 s, which would be over it for station 0, is
         // still inside.
         r.z.loop.MinimizeTime = Now(r.z) - 402;
       },
       [](HkRig& r) {
         EXPECT_NE(r.z.loop.MinimizeTime, 0);
         EXPECT_FALSE(r.z.loop.TransmitEnabled);
       }},
      {"a hand switch-off stays off", [](HkRig& r) { r.z.loop.TransmitEnabled = false; },
       [](HkRig& r) { EXPECT_FALSE(r.z.loop.TransmitEnabled); }},
      {"stale GPS fix flag cleared after 9 s without a line",
       [](HkRig& r) {
         r.z.gps.PositionTaken = true;
         r.z.loop.LastLineTime = Now(r.z) - 9.5;
       },
       [](HkRig& r) { EXPECT_FALSE(r.z.gps.PositionTaken); }},
      {"fix flag kept while lines arrive",
       [](HkRig& r) {
         r.z.gps.PositionTaken = true;
         r.z.loop.LastLineTime = Now(r.z) - 8;
       },
       [](HkRig& r) { EXPECT_TRUE(r.z.gps.PositionTaken); }},
      {"sharing master marks its exchange",
       [](HkRig& r) {
         r.z.set.ShareMode = "M";
         r.z.set.SharePeriod = 60;
         // One second past the period of 60 s. The pass then stamps ShareTime with the current
         // time, which starts the next period; the "S" case below is one second short and must
         // keep its stamp.
         r.z.loop.ShareTime = Now(r.z) - 61;
       },
       [](HkRig& r) { EXPECT_EQ(r.z.loop.ShareTime, Now(r.z)); }},
      {"sharing waits for its period",
       [](HkRig& r) {
         r.z.set.ShareMode = "S";
         r.z.set.SharePeriod = 60;
         r.z.loop.ShareTime = Now(r.z) - 59;
       },
       [](HkRig& r) { EXPECT_EQ(r.z.loop.ShareTime, Now(r.z) - 59); }},
      {"no sharing mode, no exchange", [](HkRig& r) { r.z.loop.ShareTime = 5; },
       [](HkRig& r) { EXPECT_EQ(r.z.loop.ShareTime, 5); }},
      {"alarm hooks the station and asks to silence it",
       [](HkRig& r) {
         AddStation(r.z, "W1AW     ");
         // Row 1 is the station just added, as row 0 is the own station. Starting from -1 shows
         // that the pass itself made it the current one.
         r.z.stn.CurStn = -1;
         r.z.loop.AlarmStn = 1;
       },
       [](HkRig& r) {
         EXPECT_EQ(r.z.stn.CurStn, 1);
         EXPECT_EQ(Mid(r.Row(1), 12, 43), PadTo("HOOK or hit OPS-ALARMclear to silence ALARM", 43));
         EXPECT_EQ(r.z.io.screen().CellAt(1, 12).fg, 14);
         EXPECT_EQ(r.z.io.screen().Foreground(), 7);  // the colour is put back
         // Only the 2000 Hz entries count, because the list also holds the pauses and whatever
         // AddStation sounded.
         int beeps = 0;
         for (const auto& t : r.platform.tones()) beeps += t.hz == 2000;
         EXPECT_EQ(beeps, 8);  // cue 14
       }},
      {"screen saver blanks after 300 s without a key",
       [](HkRig& r) {
         r.z.set.ScreenSaver = -1;
         r.z.io.screen().TextAt(10, 1, "map", 7);
         r.z.loop.LastKeyTime = Now(r.z) - 301;
       },
       [](HkRig& r) {
         EXPECT_EQ(RTrim(r.Row(1)), "ScrnSaved...");
         EXPECT_EQ(RTrim(r.Row(10)), "");
       }},
      {"screen saver off leaves the screen",
       [](HkRig& r) {
         r.z.io.screen().TextAt(10, 1, "map", 7);
         r.z.loop.LastKeyTime = Now(r.z) - 1000;
       },
       [](HkRig& r) { EXPECT_EQ(RTrim(r.Row(10)), "map"); }},
      {"long idle drops the alarm and restarts the idle time",
       [](HkRig& r) {
         r.z.loop.AlarmStn = 0;
         r.z.loop.AlarmShown = 0;
         r.z.loop.LastKeyTime = Now(r.z) - 10000;
       },
       [](HkRig& r) {
         EXPECT_EQ(r.z.loop.AlarmStn, -1);
         EXPECT_EQ(r.z.loop.LastKeyTime, Now(r.z));
       }},
      {"long idle on a dozing screen changes nothing",
       [](HkRig& r) {
         r.z.ui.ScreenOff = true;
         r.z.loop.LastKeyTime = Now(r.z) - 10000;
       },
       [](HkRig& r) { EXPECT_EQ(r.z.loop.LastKeyTime, Now(r.z) - 10000); }},
      {"long idle orders more than 16 stations oldest first",
       [](HkRig& r) {
         // Seventeen is the smallest number above the limit of 16. K0 starts in row 1 and must end
         // in row 17, behind all the older ones.
         for (int i = 0; i < 17; ++i) AddStation(r.z, PadTo("K" + std::to_string(i), 9));
         SetMid(r.z.stn.Line(1), 12, "221000z");  // the first row is the newest
         r.z.loop.LastKeyTime = Now(r.z) - 10000;
       },
       [](HkRig& r) { EXPECT_EQ(Left(r.z.stn.Line(17), 9), PadTo("K0", 9)); }},
      {"symbol scale 2 on HF", [](HkRig& r) { r.z.set.HFband = -1; },
       [](HkRig& r) { EXPECT_EQ(r.z.view.SymbolScale, 2); }},
      {"symbol scale 1 on VHF", [](HkRig& r) { r.z.view.SymbolScale = 2; },
       [](HkRig& r) { EXPECT_EQ(r.z.view.SymbolScale, 1); }},
      {"a log request is taken", [](HkRig& r) { r.z.stn.LogSaveRequested = true; },
       [](HkRig& r) { EXPECT_FALSE(r.z.stn.LogSaveRequested); }},
      {"channel load after more than 15 s",
       [](HkRig& r) {
         r.z.loop.PacketCount = 3;
         r.z.loop.LastLoadTime = Now(r.z) - 16;
       },
       [](HkRig& r) {
         EXPECT_EQ(r.z.loop.PacketCount, 0);
         EXPECT_EQ(r.z.loop.LastLoadTime, Now(r.z));
       }},
      {"no channel load within 15 s",
       [](HkRig& r) {
         r.z.loop.PacketCount = 3;
         // Exactly 15 s is not enough, since the load step needs more than that; the 16 s above
         // are. The packet count is kept for the later pass that does compute the load.
         r.z.loop.LastLoadTime = Now(r.z) - 15;
       },
       [](HkRig& r) { EXPECT_EQ(r.z.loop.PacketCount, 3); }},
      {"no roll within the hour", [](HkRig& r) { r.z.stn.Hist(1) = PadTo("5", 23); },
       [](HkRig& r) {
         EXPECT_EQ(r.z.stn.Hist(1), PadTo("5", 23));
         EXPECT_EQ(r.z.msg.TrafPointer, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HkRig r;
    c.before(r);
    Housekeeping(r.z);
    c.check(r);
  }
}

TEST(Housekeeping, LongIdleWaitsOnTheFirstOfTheMonth) {
  LocalTime first = test::TestStart();
  // Day 1 is the only difference that matters from the long idle case in the table, which drops
  // the alarm at the same 10000 s. HkRig takes no start time, so its history setup is repeated
  // here.
  first.day = 1;
  test::Rig r(first);
  r.z.stn.Hist(0)[0] = static_cast<char>(32 + 14);
  r.z.loop.AlarmStn = 0;
  r.z.loop.LastKeyTime = Now(r.z) - 10000;
  Housekeeping(r.z);
  EXPECT_EQ(r.z.loop.AlarmStn, 0);
}

TEST(Housekeeping, AlarmIsHookedOnceButSoundsEveryPass) {
  HkRig r;
  AddStation(r.z, "W1AW     ");
  r.z.loop.AlarmStn = 1;
  Housekeeping(r.z);
  // Undoing the hook between the passes tells the two effects apart: a second hook would set 1
  // again, while the sound must come regardless.
  r.z.stn.CurStn = -1;
  const size_t tones = r.platform.tones().size();
  Housekeeping(r.z);
  EXPECT_EQ(r.z.stn.CurStn, -1);
  EXPECT_EQ(r.platform.tones().size(), tones + 16);  // cue 14 again: 8 beeps and 8 pauses
}

TEST(Housekeeping, HistoryRollsOnceAtTheHourChange) {
  LocalTime t = test::TestStart();
  // The start is 14:59:50, so the hour changes about ten seconds into the minute of turns, and
  // some passes run before it and many after it.
  t.minute = 59;
  t.second = 50;
  test::Rig r(t);
  Zorp& z = r.z;
  z.stn.Hist(0)[0] = static_cast<char>(32 + 14);
  z.stn.StnCount = 1;
  // Counts use the same offset as the hour: '%' is 37, or 32 + 5, and a space is a count of 0. A
  // roll therefore puts a space in front and drops the last of the 23 characters.
  z.stn.Hist(1) = PadTo("%", 23);                       // 5 packets in the 14 o'clock hour
  z.stn.Hist(DefaultStationRows + 2) = PadTo("#", 23);  // queries heard
  z.rep.IdCount = 4;
  int rolls = 0;
  std::string seen = z.stn.Hist(0);
  for (int i = 0; i < 6000; ++i) {  // one minute of turns
    MainTurn(z);
    if (z.stn.Hist(0) != seen) {
      ++rolls;
      seen = z.stn.Hist(0);
      EXPECT_GE(z.io.clock().Timer(), 15 * 3600.0);      // not before the hour
      // Passes are up to 5.5 s apart, so the first one after the hour falls within 6 s of it.
      EXPECT_LT(z.io.clock().Timer(), 15 * 3600.0 + 6);  // on the first pass after it
    }
  }
  EXPECT_EQ(rolls, 1);
  EXPECT_EQ(z.rep.IdCount, 0);  // a new hour of ID packets
  EXPECT_EQ(z.stn.Hist(0)[0], static_cast<char>(32 + 15));
  EXPECT_EQ(z.stn.Hist(0)[1], static_cast<char>(32 + 14));
  EXPECT_EQ(z.stn.Hist(1), " " + PadTo("%", 22));
  EXPECT_EQ(z.stn.Hist(DefaultStationRows + 2), " " + PadTo("#", 22));
  ASSERT_EQ(z.msg.TrafPointer, 1);
  EXPECT_EQ(RTrim(z.msg.TrafList[0]).substr(0, 12), "TIME * TICK:");
  // Columns 19 and 20 hold the seconds and are left out, as they depend on which pass made the
  // roll.
  EXPECT_EQ(Mid(z.msg.TrafList[0], 13, 6), "15:00:");
  EXPECT_EQ(RTrim(Mid(z.msg.TrafList[0], 21)), " 12-22-2026");
}

// TrafPointer is the number of the slot written last, from 1 to 40, and the list index is one
// less. A tick overwrites the newest slot only when that slot and the one before it both hold
// ticks. A quiet spell thus costs two slots, however long it lasts, and does not push the traffic
// out.
TEST(Housekeeping, TimeTicksKeepTheFirstAndNewestOfARun) {
  test::Rig r;
  MsgState& m = r.z.msg;
  m.TrafList[38] = Line80("W1AW>K1ABC :hello");  // slot 39
  m.TrafPointer = 39;
  AddTimeTick(r.z, "TIME * TICK:01");  // slot 40
  AddTimeTick(r.z, "TIME * TICK:02");  // slot 1: the pointer wraps
  AddTimeTick(r.z, "TIME * TICK:03");  // overwrites slot 1: slots 40 and 1 both hold ticks
  AddTimeTick(r.z, "TIME * TICK:04");
  EXPECT_EQ(m.TrafPointer, 1);
  EXPECT_EQ(RTrim(m.TrafList[38]), "W1AW>K1ABC :hello");
  EXPECT_EQ(RTrim(m.TrafList[39]), "TIME * TICK:01");
  EXPECT_EQ(RTrim(m.TrafList[0]), "TIME * TICK:04");
  EXPECT_EQ(RTrim(m.TrafList[1]), "");
  m.TrafList[1] = Line80("K1ABC>W1AW :reply");  // traffic breaks the run
  m.TrafPointer = 2;
  // The newest slot, 2, holds traffic, so this tick takes a slot of its own, 3, although an older
  // tick is still in slot 1.
  AddTimeTick(r.z, "TIME * TICK:05");
  EXPECT_EQ(m.TrafPointer, 3);
}

}  // namespace
}  // namespace zorp
