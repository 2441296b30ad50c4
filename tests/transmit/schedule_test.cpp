/*
 * Runs the transmit scheduler against a virtual clock: periodic reports, forced ones from the
 * transmit menu, delayed acknowledgements and the countdown on the screen. Due times are seconds
 * of the day and so have to survive midnight. A test sets due times and periods, moves the clock,
 * runs one pass and then compares the output with the new due times. Reports that are not under
 * test are pushed far ahead, to 1e9 for instance, so that they stay out of the output.
 */
#include "transmit/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "transmit/xmt_menu.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

// Without this row there is no status text and SendStatus sends nothing, so tests that expect a
// status call this first.
void WithStatus(TxRig& r) { r.z.stn.BeaconList[0] = Line80("N0CALL    221430 >221930zOn the air"); }

TEST(TimeToGo, TwoCharactersForEveryRange) {
  // From ten minutes on, the first character stands for the tens of minutes and the second is the
  // units digit: 780 seconds is 13 minutes, shown as '3. The literals with \\xF0 and \\xAF are
  // split because a digit directly behind would be read as part of the hex escape.
  const std::pair<double, std::string> cases[] = {
      {-1, "--"},
      {5, "5 "},
      {45, "45"},
      {75, "1m"},
      {599, "9m"},
      {780, "'3"},
      {1500, "\"5"},
      {2000,
       "\xF0"
       "3"},
      {2700, "f5"},
      {3600,
       "\xAF"
       "0"},
  };
  for (const auto& [ahead, text] : cases) {
    TxRig r;
    // The extra half second keeps the time left clear of a whole second, where rounding could tip
    // the text.
    EXPECT_EQ(TimeToGoText(r.z, "S", r.Now() + ahead + 0.5), "S" + text) << ahead;
  }
}

TEST(TransmitPass, StatusIntervalDecaysToTheOneHopCeiling) {
  TxRig r;
  WithStatus(r);
  SchedState& s = r.z.sched;
  s.StatusPeriod = 8;
  s.StatusDue = r.Now() - 1;
  s.PosDue = 1e9;
  TransmitPass(r.z);
  // Each periodic status follows the TNC's refresh; only the status lines are counted here.
  auto statusLines = [&r] {
    const std::vector<std::string> lines = r.Lines();
    return std::count(lines.begin(), lines.end(), ">221930zOn the air");
  };
  EXPECT_EQ(r.Lines().back(), ">221930zOn the air");
  EXPECT_EQ(statusLines(), 1);
  EXPECT_GE(s.StatusPeriod, 2 + 8 * 1.85 - 1e-3);
  EXPECT_LE(s.StatusPeriod, 2 + 8 * 2.35 + 1e-3);
  EXPECT_NEAR(s.StatusDue, r.Now() + s.StatusPeriod, 1e-2);
  // Even at the slowest growth a period of 8 passes 600 within seven steps, so twelve further
  // passes are enough to reach the ceiling. Each one moves the clock just past the due time and
  // must send exactly one status, 13 in all with the first.
  for (int i = 0; i < 12; ++i) {
    r.Advance(s.StatusDue - r.Now() + 0.5);
    TransmitPass(r.z);
    EXPECT_LE(s.StatusPeriod, 600);
  }
  EXPECT_EQ(s.StatusPeriod, 600);
  EXPECT_EQ(statusLines(), 13);
}

TEST(TransmitPass, NothingGoesOutWhileTransmittingIsOff) {
  TxRig r;
  WithStatus(r);
  r.z.loop.TransmitEnabled = false;
  TransmitPass(r.z);
  r.z.loop.TransmitEnabled = true;
  r.z.loop.TransmitEnabled = false;  // a remote quiet command
  TransmitPass(r.z);
  EXPECT_TRUE(r.Out().empty());
  EXPECT_EQ(Mid(r.z.io.screen().RowText(1), 61, 5), "OFF! ");
}

TEST(TransmitPass, MidnightDropsEveryDueTimeToItsInterval) {
  LocalTime t = test::TestStart();
  t.hour = 23;
  t.minute = 59;
  t.second = 58;
  TxRig r(t);
  SchedState& s = r.z.sched;
  // The day has 86400 seconds, so a due time of 86500 would never be reached once the timer
  // restarts at zero.
  s.StatusDue = s.PosDue = 86500;
  r.z.stn.StnCount = 1;
  r.z.stn.Line(1) = Line80("FIELDDAY  +221430z4230.50N/07131.00W/object");
  r.z.stn.XmtTime(1) = 86500;
  r.z.stn.XmtState(1) = 40;
  // This pass runs before midnight and sends nothing, as the due times are still ahead. The next
  // one sees the timer fall back and replaces each due time by its interval, 40 for the object.
  TransmitPass(r.z);
  r.Advance(5);
  TransmitPass(r.z);
  EXPECT_EQ(s.StatusDue, s.StatusPeriod);
  EXPECT_EQ(s.PosDue, s.PosPeriod);
  EXPECT_EQ(r.z.stn.XmtTime(1), 40);
  EXPECT_LT(s.PosDue, 60);
}

TEST(TransmitPass, ObjectsDueAreSentAndBackedOff) {
  TxRig r;
  StationTable& t = r.z.stn;
  r.z.sched.StatusDue = r.z.sched.PosDue = 1e9;
  t.StnCount = 3;
  t.Line(1) = Line80("FIELDDAY  +221430z4230.50N/07131.00W/object");
  t.Line(2) = Line80("LATER     +221430z4231.00N/07132.00W/object");
  t.Line(3) = Line80("W1AW      *221430z4231.00N/07132.00W/received");
  t.XmtTime(1) = r.Now() - 1;
  t.XmtState(1) = 5;
  t.XmtTime(2) = r.Now() + 100;
  // Row 3 is overdue as well, but its '*' marks an object received from another station, which
  // must not be sent as an own one.
  t.XmtTime(3) = r.Now() - 1;
  TransmitPass(r.z);
  EXPECT_EQ(r.Lines(), std::vector<std::string>{";FIELDDAY *221430z4230.50N/07131.00W/object"});
  EXPECT_GE(t.XmtState(1), 9);
  EXPECT_LE(t.XmtState(1), 11);
  // The next object time is the earliest among the own objects: row 1 at about 10 seconds ahead
  // comes before row 2 at 100.
  EXPECT_NEAR(r.z.sched.ObjDue, t.XmtTime(1), 1e-6);
}

TEST(XmtMenu, ForcedStatusReschedulesForcedPositionDoesNot) {
  TxRig r;
  WithStatus(r);
  SchedState& s = r.z.sched;
  s.StatusDue = s.PosDue = r.Now() + 500;
  const double posDue = s.PosDue;
  r.Keys("S");
  XmtMenu(r.z);
  // Both due times started out equal, so the saved position time also serves as the old status
  // time.
  EXPECT_NE(s.StatusDue, posDue);
  EXPECT_NEAR(s.StatusDue, r.Now() + s.StatusPeriod, 1e-2);
  // Moves past the menu's guard against rapid sending, which would otherwise refuse the second
  // key.
  r.Advance(10);
  r.Keys("P");
  XmtMenu(r.z);
  EXPECT_EQ(s.PosDue, posDue);
  EXPECT_EQ(r.Lines(), (std::vector<std::string>{">221930zOn the air", "=4230.00N/07130.00W-Home"}));
  EXPECT_FALSE(s.Forced);
}

TEST(XmtMenu, RateGuardAndNoPenaltyForOtherKeys) {
  TxRig r;
  r.Keys("P");
  XmtMenu(r.z);
  r.Advance(3);
  r.Keys("P");
  XmtMenu(r.z);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(r.z.ui.ScreenRows)), " Transmitting too rapidly.  (Wait 5 secs)...");
  EXPECT_EQ(r.Lines().size(), 1u);
  r.Advance(6);
  r.Keys("Z");
  XmtMenu(r.z);
  // A key that sends nothing clears the guard's time, so the C that follows at once is accepted.
  EXPECT_EQ(r.z.sched.LastXmtMenu, 0);
  r.Keys("C");
  XmtMenu(r.z);
  EXPECT_EQ(r.Lines().back(), "Ping! CQ");
}

TEST(XmtMenu, AllSendsStatusPositionAndEveryObject) {
  TxRig r;
  WithStatus(r);
  r.z.stn.StnCount = 1;
  r.z.stn.Line(1) = Line80("FIELDDAY  +221430z4230.50N/07131.00W/object");
  r.z.stn.XmtTime(1) = r.Now() + 900;
  const double objectDue = r.z.stn.XmtTime(1);
  r.z.sched.StatusDue = r.z.sched.PosDue = r.Now() + 900;
  r.Keys("A");
  XmtMenu(r.z);
  EXPECT_EQ(r.Lines(), (std::vector<std::string>{">221930zOn the air", "=4230.00N/07130.00W-Home",
                                                 ";FIELDDAY *221430z4230.50N/07131.00W/object"}));
  EXPECT_EQ(r.z.stn.XmtTime(1), objectDue);  // a forced object keeps its schedule
  r.Keys("L");
  r.Advance(10);
  XmtMenu(r.z);
  // At 26 the next DelayedAck pass takes the count past 30 and sends the acknowledgement.
  EXPECT_EQ(r.z.sched.AckCountdown, 26);
}

TEST(DelayedAck, GoesOutOnceTheCountPasses30) {
  TxRig r;
  r.z.sched.AckText = ":W1AW     :ack12";
  // A count above zero means that an acknowledgement is waiting. Each pass adds 5: 1 becomes 6,
  // and 26 becomes 31, which passes 30, sends the text and returns the count to 0.
  r.z.sched.AckCountdown = 1;
  DelayedAck(r.z);
  EXPECT_EQ(r.z.sched.AckCountdown, 6);
  r.z.sched.AckCountdown = 26;
  DelayedAck(r.z);
  EXPECT_EQ(r.z.sched.AckCountdown, 0);
  EXPECT_EQ(r.Lines(), std::vector<std::string>{":W1AW     :ack12"});
}

TEST(DigipeatCheck, WarnsOncePerPacketWhenNotHeardBack) {
  TxRig r;
  const int last = r.z.ui.ScreenRows;
  r.z.tnc.LastTxTime = r.Now() - 14;
  r.z.rx.OwnHeardTime = r.Now() - 12;  // heard 2 s after the send
  DigipeatCheck(r.z);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(last)), "");
  // Moving the send time far ahead marks the packet as checked, so later passes leave it alone
  // until another packet sets the time again.
  EXPECT_GT(r.z.tnc.LastTxTime, r.Now() + 3000);
  r.z.tnc.LastTxTime = r.Now() - 14;
  // The last time the station heard itself now lies before the send, so it says nothing about this
  // packet and the warning is due.
  r.z.rx.OwnHeardTime = r.Now() - 100;
  DigipeatCheck(r.z);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(last)), " ZORP did not see a DIGIpeat of your last packet...");
  // Checked once: a later pass for the same packet, heard back meanwhile or not, says nothing more.
  r.z.io.screen().TextAt(last, 1, std::string(80, ' '), 7, 0);
  r.Advance(30);
  DigipeatCheck(r.z);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(last)), "");
  TxRig gate;
  gate.z.tnc.PathInTNC = " VIA GATE,WIDE";
  gate.z.tnc.LastTxTime = gate.Now() - 14;
  DigipeatCheck(gate.z);
  // A path through GATE is not checked at all, and the send time stays as it was.
  EXPECT_EQ(gate.z.tnc.LastTxTime, gate.Now() - 14);
}

TEST(Autospace, HeardSpaceStationBringsTheStatusForward) {
  TxRig r;
  r.z.set.Autospace = -1;
  r.z.rx.SpaceHeardTime = r.Now() - 2;
  AutospaceCheck(r.z);
  EXPECT_EQ(r.z.sched.StatusPeriod, 4);
  EXPECT_GE(r.z.sched.StatusDue, r.Now());
  // The status is drawn within the next 15 seconds, and the time heard is cleared so that one
  // reception triggers it only once.
  EXPECT_LE(r.z.sched.StatusDue, r.Now() + 15);
  EXPECT_EQ(r.z.rx.SpaceHeardTime, 0);
  r.z.rx.Digipeated = true;
  // The digipeated mark lapses after ten minutes; 601 seconds is just past that.
  r.z.rx.DigipeatedTime = r.Now() - 601;
  AutospaceCheck(r.z);
  EXPECT_FALSE(r.z.rx.Digipeated);
}

TEST(Netcon, SendsTheNextReceivedObjectAsItsOwn) {
  TxRig r;
  StationTable& t = r.z.stn;
  t.StnCount = 3;
  t.Line(1) = Line80("W1AW      221430z4231.00N/07132.00W-station");
  t.Line(2) = Line80("EOC       *221430z4232.00N/07133.00W/received object");
  t.Line(3) = Line80("K1ABC     221430z4233.00N/07134.00W-station");
  r.Keys("60\r");
  NetconToggle(r.z);
  // The pointer doubles as the switch: 0 is off, and otherwise it is the row last handled. The
  // search goes on from there, skips plain stations and stops at the object in row 2.
  EXPECT_EQ(r.z.sched.NetconPointer, 1);
  NetconCycle(r.z);
  EXPECT_TRUE(r.Out().empty());  // the period has not passed
  r.Advance(61);
  NetconCycle(r.z);
  EXPECT_EQ(r.Lines(), std::vector<std::string>{";EOC      *221430z4232.00N/07133.00W/received object"});
  EXPECT_EQ(r.z.sched.NetconPointer, 2);
  NetconToggle(r.z);
  EXPECT_EQ(r.z.sched.NetconPointer, 0);
}

TEST(Countdown, ShowsEachDueReportAndSendsAPendingQuery) {
  TxRig r;
  r.z.sched.StatusDue = r.Now() + 75.5;
  r.z.sched.PosDue = r.Now() + 20.5;
  r.z.sched.QueryText = "?ZORP?";
  // XmtMenu leaves a query in this state; the countdown pass sends it and clears the mark, so that
  // it goes out once.
  r.z.sched.QueryPending = true;
  CountdownDisplay(r.z);
  EXPECT_EQ(Mid(r.z.io.screen().RowText(1), 61, 12), "ToGo:S1m P20");
  EXPECT_EQ(r.Lines(), std::vector<std::string>{"?ZORP?"});
  EXPECT_FALSE(r.z.sched.QueryPending);
}

}  // namespace
}  // namespace zorp
