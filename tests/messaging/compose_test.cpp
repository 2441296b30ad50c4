/*
 * Checks outgoing messages from typing to acknowledgement. Composing or AddOutgoing appends a
 * numbered line, MessageStep sends the lines that are due and sets their next retry, and
 * RetireAcked marks a line as done so that the next one to that station can go. Line text, retry
 * time and retry period are kept in parallel arrays from index 1, and they have to move together
 * when a line is deleted. Most schedule tests set a retry time directly, just before or after the
 * present, instead of waiting.
 */
#include "messaging/compose.h"

#include <gtest/gtest.h>

#include <string>

#include "messaging/message_pages.h"
#include "msg_fixture.h"

namespace zorp {
namespace {

using test::MsgRig;

struct ComposeRig : MsgRig {
  // The key that opened the page is set first, since it selects between a new message, a reply and
  // a picked station. All typing must be queued before the call, which reads it as it goes.
  void Compose(const std::string& key, const std::string& typed) {
    z.ui.PageKey = key;
    Keys(typed);
    ComposeMessage(z);
  }
  void AddLine(const std::string& line) { AddOutgoing(z, line); }
  double Now() { return platform.clock().Timer(); }
};

TEST(Compose, TypedLineIsStoredNumberedAndSentAtOnce) {
  ComposeRig r;
  r.Compose("S", "w1abc\rhello there\r");
  ASSERT_EQ(r.z.msg.MsgOutCount, 1);
  // The addressee is padded to nine columns, and the number used is the one before the counter
  // moves on to 1. The page shows the line without its "{0".
  EXPECT_EQ(r.Out(1), "To W1ABC    :hello there{0");
  EXPECT_EQ(r.CountSent(":W1ABC    :hello there{0"), 1);
  EXPECT_EQ(r.z.msg.MsgNumber, 1);
  EXPECT_TRUE(r.z.msg.MsgPending);
  EXPECT_EQ(Left(r.z.stn.Traffic(r.z.stn.TrafficCount), 10), ">W1ABC    ");
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Messages);
  EXPECT_EQ(RTrim(r.ScreenRow(r.z.ui.ScreenRows - 3)), "To W1ABC    :hello there");
}

TEST(Compose, ShortTextAndNamedPath) {
  ComposeRig r;
  r.Compose("S", " k2xyz/ww\rhi\r");
  // A path typed after the slash replaces "To" in capitals. Short text gets four blanks before the
  // number, as "pong" and "picked" do below, while the eight characters of "to whom?" get none.
  EXPECT_EQ(r.Out(1), "WW K2XYZ    :hi    {0");
}

TEST(Compose, EmptyTextOrAddresseeCancels) {
  ComposeRig r;
  r.Compose("S", "w1abc\r\r");
  EXPECT_EQ(r.z.msg.MsgOutCount, 0);
  r.Compose("S", "\r");
  EXPECT_EQ(r.z.msg.MsgOutCount, 0);
  // A cancelled message uses up no number.
  EXPECT_EQ(r.z.msg.MsgNumber, 0);
}

TEST(Compose, ReplyGoesToTheNewestSenderWithoutAsking) {
  ComposeRig r;
  r.Rx("W1ABC>ZRP830::N0CALL   :ping{1");
  r.Compose(std::string("\0<", 2), "pong\r");
  EXPECT_EQ(r.Out(1), "To W1ABC    :pong    {0");
  // A group line names no single sender to answer.
  r.Rx("W1XYZ>ZRP830::CQ       :cq cq");
  r.Compose(std::string("\0<", 2), "n9newt\rto whom?\r");
  EXPECT_EQ(r.Out(2), "To N9NEWT   :to whom?{1");
}

TEST(Compose, PickedStationAndBulletinIdentifiers) {
  ComposeRig r;
  r.z.msg.MsgToCall = "N5PICK";
  r.Compose("N", "picked\r");
  EXPECT_EQ(r.Out(1), "To N5PICK   :picked    {0");
  // The picked call serves for one message and is then cleared, so the next one asks for an
  // addressee again.
  EXPECT_TRUE(r.z.msg.MsgToCall.empty());
  r.Compose("S", "BLNZ\rlast letter\r");
  // An empty addressee after a bulletin means the next identifier, and Z is followed by 0. With no
  // bulletin before it, the same key cancels.
  r.Compose("S", "\rnext one\r");
  EXPECT_EQ(Mid(r.Out(3), 4, 9), "BLN0     ");
}

TEST(Compose, CopyingALine) {
  ComposeRig r;
  r.Compose("S", "w1abc\rfirst part\r");
  // A line number typed as the text brings in that line's text without its message number, and the
  // typing continues from there.
  r.Compose("S", "k2xyz\r1\r and more\r");
  EXPECT_EQ(r.Out(2), "To K2XYZ    :first part and more{1");
}

TEST(Compose, MessageNumbersWrapAfter74) {
  ComposeRig r;
  r.z.msg.MsgNumber = 74;
  r.AddLine("To LOG      :a");
  r.AddLine("To LOG      :b");
  EXPECT_EQ(r.Out(1), "To LOG      :a{74");
  EXPECT_EQ(r.Out(2), "To LOG      :b{0");
}

TEST(Compose, FullPageTidiesFirst) {
  ComposeRig r;
  r.z.msg.MsgInCount = 20;
  for (int i = 1; i <= 20; ++i) r.z.msg.MsgIn[static_cast<size_t>(i)] = "N1OLDM   :old";
  r.AddLine("To W1ABC    :waiting");
  r.AddLine("To W1ABC    :waiting too");
  // Twenty received lines and two waiting ones fill the page, and none of them can be tidied away,
  // so the message is refused.
  r.Compose("S", "");
  EXPECT_EQ(r.z.msg.MsgOutCount, 2);
  EXPECT_NE(r.ScreenRow(r.z.ui.ScreenRows).find("*** MESSAGE buffer full!"), std::string::npos);
  // An acknowledged line makes room.
  r.z.msg.MsgOut[1] = "To W1ABC    *ACK* ting{0";
  r.Compose("S", "w1abc\rroom now\r");
  EXPECT_EQ(r.z.msg.MsgOutCount, 2);
  EXPECT_EQ(r.Out(2), "To W1ABC    :room now{2");
}

TEST(Compose, ReplyLineGivesWayToARealOne) {
  ComposeRig r;
  r.AddLine("To REPLY    :away");
  r.Compose("S", "w1abc\rback again\r");
  ASSERT_EQ(r.z.msg.MsgOutCount, 1);
  EXPECT_EQ(Mid(r.Out(1), 4, 5), "W1ABC");
}

TEST(MessageStep, SequentialDeliveryAndSpecialAddressees) {
  ComposeRig r;
  r.AddLine("To W1ABC    :first");
  r.AddLine("To W1ABC    :second");
  r.AddLine("To K2XYZ    :other");
  r.AddLine("To LOG      :kept");
  r.AddLine("To MSG      :kept too");
  r.AddLine("To REPLY    :not sent");
  MessageStep(r.z, "");
  // Only the first line to W1ABC goes out; the second waits for its acknowledgement. LOG, MSG and
  // REPLY lines are not transmitted.
  EXPECT_EQ(r.Sent(), (std::vector<std::string>{":W1ABC    :first{0", ":K2XYZ    :other{2"}));
  r.ClearSent();
  // The acknowledgement sends the next line to the same station at once.
  RetireAcked(r.z, "W1ABC    ", "0");
  EXPECT_EQ(r.Sent(), (std::vector<std::string>{":W1ABC    :second{1"}));
}

TEST(MessageStep, RetryIntervalsGrowToTheCeiling) {
  ComposeRig r;
  r.AddLine("To W1ABC    :retry me");
  double period = 8;
  for (int i = 0; i < 20; ++i) {
    r.z.msg.MsgRetryTime[1] = r.Now() - 1;
    MessageStep(r.z, "");
    const double next = r.z.msg.MsgRetryPeriod[1];
    // Each wait is 2 seconds plus the last one times a factor between 1.35 and 1.85, up to 600.
    // After the first 8 seconds the next wait is thus 12.8 to 16.8.
    EXPECT_GE(next, std::min(600.0, 2 + period * 1.35 - 0.01));
    EXPECT_LE(next, std::min(600.0, 2 + period * 1.85 + 0.01));
    EXPECT_NEAR(r.z.msg.MsgRetryTime[1], r.Now() + next, 0.05);
    EXPECT_LE(r.z.msg.MsgNextDue, r.z.msg.MsgRetryTime[1]);
    period = next;
  }
  // Twenty rounds are enough whatever the factors: 8 x 1.35^20 is already above 3000.
  EXPECT_EQ(period, 600);
  // Not due: nothing goes out.
  r.ClearSent();
  MessageStep(r.z, "");
  EXPECT_TRUE(r.Sent().empty());
}

TEST(MessageStep, BulletinKinds) {
  ComposeRig r;
  r.AddLine("To BLN1     :numbered bulletin");
  r.AddLine("To BLNA     :announcement");
  r.AddLine("To W1ABC    :a message");
  MessageStep(r.z, "B");
  EXPECT_EQ(r.Sent().size(), 2u);
  EXPECT_EQ(r.CountSent(":W1ABC    :a message{2"), 0);
  EXPECT_EQ(r.z.msg.BulletinCount, 2);  // own bulletins are posted to the bulletin page
  r.ClearSent();
  // The bulletins are made overdue on purpose, so that only their kind can keep them out of the
  // "M" pass.
  r.z.msg.MsgRetryTime[1] = r.z.msg.MsgRetryTime[2] = r.Now() - 1;
  MessageStep(r.z, "M");
  EXPECT_EQ(r.Sent(), (std::vector<std::string>{":W1ABC    :a message{2"}));
  // Numbered bulletins grow past the ceiling; announcements stop at it.
  for (int i = 0; i < 25; ++i) {
    r.z.msg.MsgRetryTime[1] = r.z.msg.MsgRetryTime[2] = r.Now() - 1;
    MessageStep(r.z, "B");
  }
  EXPECT_GT(r.z.msg.MsgRetryPeriod[1], 600);
  EXPECT_EQ(r.z.msg.MsgRetryPeriod[2], 600);
}

TEST(MessageStep, WeatherServiceLinesGoInParallelAndForcedPassesKeepTheSchedule) {
  ComposeRig r;
  r.AddLine("To NWS-WARN :one");
  r.AddLine("To NWS-WARN :two");
  r.z.sched.Forced = true;
  // Neither line is due for 100 seconds, so only the forced pass can send them. It leaves the
  // period at 8, and both go at once although they share an addressee.
  r.z.msg.MsgRetryTime[1] = r.z.msg.MsgRetryTime[2] = r.Now() + 100;
  MessageStep(r.z, "");
  EXPECT_EQ(r.Sent().size(), 2u);
  EXPECT_EQ(r.z.msg.MsgRetryPeriod[1], 8);
  r.z.sched.Forced = false;
  r.z.loop.TransmitEnabled = false;
  r.ClearSent();
  r.z.msg.MsgRetryTime[1] = r.Now() - 1;
  MessageStep(r.z, "");
  EXPECT_TRUE(r.Sent().empty());
}

TEST(RetireAcked, MatchesTheEndOfTheNumberOnce) {
  ComposeRig r;
  r.z.msg.MsgOutCount = 3;
  r.z.msg.MsgOut[1] = "To K2XYZ    :other{5";
  r.z.msg.MsgOut[2] = "To W1ABC    :first{15";
  r.z.msg.MsgOut[3] = "To W1ABC    :second{25";
  // "5" fits the end of 15 and of 25, but only the first match is retired; {5 belongs to another
  // station.
  RetireAcked(r.z, "W1ABC    ", "5");
  EXPECT_EQ(r.Out(1), "To K2XYZ    :other{5");
  EXPECT_EQ(r.Out(2), "To W1ABC    *ACK* {15");
  EXPECT_EQ(r.Out(3), "To W1ABC    :second{25");
  // An empty number would fit the end of any line, so it must retire nothing.
  RetireAcked(r.z, "W1ABC    ", "");
  EXPECT_EQ(r.Out(3), "To W1ABC    :second{25");
}

TEST(EraseOutgoing, RemovesAcknowledgedOrAsks) {
  ComposeRig r;
  r.AddLine("To W1ABC    :one");
  r.AddLine("To LOG      :two");
  r.AddLine("To K2XYZ    :three");
  r.z.ui.PageKey = "E";
  EraseOutgoing(r.z);  // not on the READ page: nothing happens
  EXPECT_EQ(r.z.msg.MsgOutCount, 3);
  ShowMessages(r.z);
  EraseOutgoing(r.z);
  // The LOG line goes without a question, as it awaits no acknowledgement. Once nothing of that
  // sort is left, the next call asks for a line number.
  EXPECT_EQ(r.z.msg.MsgOutCount, 2);
  EXPECT_EQ(Mid(r.Out(2), 4, 5), "K2XYZ");
  r.Keys("2\r");
  EraseOutgoing(r.z);
  ASSERT_EQ(r.z.msg.MsgOutCount, 1);
  EXPECT_EQ(Mid(r.Out(1), 4, 5), "W1ABC");
  // Locked blocks erasing even for an acknowledged line.
  r.z.set.Locked = -1;
  r.z.msg.MsgOut[1] = "To W1ABC    *ACK* {0";
  EraseOutgoing(r.z);
  EXPECT_EQ(r.z.msg.MsgOutCount, 1);
}

TEST(DeleteOutgoing, MovesTheSchedulesWithTheLines) {
  ComposeRig r;
  r.AddLine("To A        :1");
  r.AddLine("To B        :2");
  r.z.msg.MsgRetryPeriod[2] = 99;
  DeleteOutgoing(r.z, 1);
  DeleteOutgoing(r.z, 7);
  ASSERT_EQ(r.z.msg.MsgOutCount, 1);
  EXPECT_EQ(Mid(r.Out(1), 4, 1), "B");
  EXPECT_EQ(r.z.msg.MsgRetryPeriod[1], 99);
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

TEST(SchedulerHooks, RetryTimesFollowTheScheduler) {
  test::MsgRig r;
  AddOutgoing(r.z, "To W1ABC    :one");
  AddOutgoing(r.z, "To K2XYZ    :two");
  MsgState& m = r.z.msg;
  double due = 0;
  MessageStep(r.z, "");
  ASSERT_TRUE(NextMessageRetry(r.z, due));
  EXPECT_EQ(due, std::min(m.MsgRetryTime[1], m.MsgRetryTime[2]));
  HurryMessages(r.z, 100);
  EXPECT_EQ(m.MsgRetryTime[1], 101);
  EXPECT_EQ(m.MsgRetryTime[2], 102);
  ResetMessageTimes(r.z);
  // After the reset each line is due one full period after zero on the timer.
  EXPECT_EQ(m.MsgRetryTime[2], m.MsgRetryPeriod[2]);
  EXPECT_FALSE(MakeMessageDue(r.z, 3));
  ASSERT_TRUE(MakeMessageDue(r.z, 2));
  EXPECT_LT(m.MsgRetryTime[2], r.platform.clock().Timer());
  m.MsgOut[1] = "To W1ABC    *ACK* {0";
  m.MsgOut[2] = "To LOG      :kept{1";
  // One line is acknowledged and the other is a LOG entry, so no retry remains to report.
  EXPECT_FALSE(NextMessageRetry(r.z, due));
}

}  // namespace
}  // namespace zorp
