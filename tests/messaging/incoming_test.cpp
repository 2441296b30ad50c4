/*
 * Feeds raw monitored lines into a station and checks what the decoder leaves behind: rows in
 * MsgIn, answers on the TNC port, marks on rows in MsgOut, and lines between other stations in
 * TrafList. Most tests go through Rx, which runs the full reception, including its memory of
 * recent duplicates. A few call HandleMessage directly with the one-based position of the colon
 * before the addressee and a sender padded to nine. Rows in MsgIn and MsgOut count from 1, slots
 * in TrafList from 0.
 */
#include "messaging/incoming.h"

#include <gtest/gtest.h>

#include <string>

#include "messaging/compose.h"
#include "msg_fixture.h"
#include "shell/keys.h"

namespace zorp {
namespace {

using test::MsgRig;

// The stored row is the sender padded to nine, a colon and the text with its number. The number
// after the brace is what the acknowledgement repeats, so {12 gives ack12.
TEST(IncomingMessage, StoredAndAcknowledgedAtOnce) {
  MsgRig r;
  r.Rx("W1ABC>ZRP830,WIDE*::N0CALL   :hello{12");
  ASSERT_EQ(r.z.msg.MsgInCount, 1);
  EXPECT_EQ(r.In(1), "W1ABC    :hello{12");
  EXPECT_EQ(r.CountSent(":W1ABC    :ack12"), 1);
  EXPECT_EQ(r.z.sched.AckText, ":W1ABC    :ack12");
  // A countdown of 0 beside a filled AckText means the acknowledgement has already gone out and no
  // delayed one is pending.
  EXPECT_EQ(r.z.sched.AckCountdown, 0);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Messages);
  EXPECT_TRUE(r.ScreenHas("Fm W1ABC    :hello"));
  EXPECT_FALSE(r.ScreenHas("hello{12"));
  // Entered in the traffic list without its number.
  EXPECT_EQ(RTrim(Mid(r.z.stn.Traffic(r.z.stn.TrafficCount), 18)), ":N0CALL   :hello");
  EXPECT_FALSE(r.platform.tones().empty());  // "K"
}

// One colon before the addressee instead of two marks the older form. CountSent compares whole
// lines, so an answer with a leading colon would not be counted here.
TEST(IncomingMessage, OlderFormIsAnsweredWithoutTheLeadingColon) {
  MsgRig r;
  r.Rx("W1ABC>ZRP830:N0CALL   :old form{7");
  ASSERT_EQ(r.z.msg.MsgInCount, 1);
  EXPECT_EQ(r.In(1), "W1ABC    :old form{7");
  EXPECT_EQ(r.CountSent("W1ABC    :ack7"), 1);
}

TEST(IncomingMessage, RepeatIsCountedAndAcknowledgedLater) {
  MsgRig r;
  const std::string line = "W1ABC>ZRP830,WIDE*::N0CALL   :hello{12";
  r.Rx(line);
  // Drops the first acknowledgement from the record, so that the empty Sent below speaks for the
  // repeat alone.
  r.ClearSent();
  r.Wait(11);  // past the reception's duplicate memory
  r.Rx(line);
  EXPECT_EQ(r.z.msg.MsgInCount, 1);
  EXPECT_EQ(r.z.msg.MsgDupes[1], 1);
  EXPECT_EQ(r.z.msg.MsgLabel, "DUPE[1] " + line);
  EXPECT_EQ(r.z.sched.AckCountdown, 1);
  EXPECT_TRUE(r.Sent().empty());  // only the delayed acknowledgement answers a repeat
  // Three more repeats take the count from 1 to 4, and by then the bottom row warns about the path
  // to the sender.
  for (int i = 2; i <= 4; ++i) {
    r.Wait(11);
    r.Rx(line);
  }
  EXPECT_EQ(r.z.msg.MsgDupes[1], 4);
  EXPECT_NE(
      r.ScreenRow(r.z.ui.ScreenRows).find("ACKS to W1ABC may not be routed correctly.  Check your digipeater path"),
      std::string::npos);
}

TEST(IncomingMessage, WithoutNumberIsStoredButNotAcknowledged) {
  MsgRig r;
  r.Rx("W1ABC>ZRP830::N0CALL   :no number here");
  EXPECT_EQ(r.z.msg.MsgInCount, 1);
  EXPECT_TRUE(r.Sent().empty());
}

// The group name is put before the sender in the stored row, and the {3 draws no answer. The
// countdown starts at 11 to show that a group line also cancels an acknowledgement still waiting.
TEST(IncomingMessage, GroupLineIsNeverAcknowledged) {
  MsgRig r;
  r.z.sched.AckCountdown = 11;
  r.Rx("W1ABC>ZRP830::CQ       :anyone on?{3");
  ASSERT_EQ(r.z.msg.MsgInCount, 1);
  EXPECT_EQ(r.In(1), "CQ:W1ABC    :anyone on?{3");
  EXPECT_EQ(r.z.sched.AckCountdown, 0);
  EXPECT_TRUE(r.Sent().empty());
  // Group names are whole items: "C" is no group although "CQ" contains it.
  r.Rx("W1XYZ>ZRP830::C        :not a group");
  EXPECT_EQ(r.z.msg.MsgInCount, 1);
  // The line to C was filed as traffic between others, while the CQ line before it was not, hence
  // one entry.
  EXPECT_EQ(r.z.msg.TrafPointer, 1);
}

// With 30 incoming and 9 outgoing rows there is no room left. The new line is dropped and its
// sender gets rej with the same number, so the refusal is visible at the other end.
TEST(IncomingMessage, FullPageRejects) {
  MsgRig r;
  r.z.msg.MsgInCount = 30;
  r.z.msg.MsgOutCount = 9;
  for (int i = 1; i <= 30; ++i) r.z.msg.MsgIn[static_cast<size_t>(i)] = "N1OLDM   :old " + std::to_string(i);
  for (int i = 1; i <= 9; ++i) r.z.msg.MsgOut[static_cast<size_t>(i)] = "To LOG      :kept";
  r.Rx("W1ABC>ZRP830::N0CALL   :one too many{5");
  EXPECT_EQ(r.z.msg.MsgInCount, 30);
  EXPECT_EQ(r.CountSent(":W1ABC    :rej5"), 1);
}

TEST(IncomingMessage, AcknowledgementRetiresInAnyCase) {
  MsgRig r;
  r.z.msg.MsgOutCount = 1;
  r.z.msg.MsgOut[1] = "To W1ABC    :the message{15";
  r.Rx("W1ABC>ZRP830::N0CALL   :ack5");
  // The mark overwrites six columns from 13 on, the colon and the first five characters of the
  // text (":the m"). The row keeps its length and its number.
  EXPECT_EQ(r.Out(1), "To W1ABC    *ACK* essage{15");
  EXPECT_EQ(r.z.msg.MsgInCount, 0);
}

// Unlike an acknowledgement, a rejection leaves the outgoing row as it was, and the operator
// learns of it by sound.
TEST(IncomingMessage, RejectionChangesNothing) {
  MsgRig r;
  r.z.msg.MsgOutCount = 1;
  r.z.msg.MsgOut[1] = "To W1ABC    :the message{5";
  r.Rx("W1ABC>ZRP830::N0CALL   :rej5");
  EXPECT_EQ(r.Out(1), "To W1ABC    :the message{5");
  EXPECT_EQ(r.z.msg.MsgInCount, 0);
  EXPECT_FALSE(r.platform.tones().empty());  // "NAK"
}

TEST(IncomingMessage, QueryIsNotStored) {
  MsgRig r;
  r.Rx("W1ABC>ZRP830::N0CALL   :?ZORPP");
  EXPECT_EQ(r.z.msg.MsgInCount, 0);
  // The query carries no number, so the empty port shows that the query itself draws no reply at
  // once.
  EXPECT_TRUE(r.Sent().empty());
}

// MYCALL has a suffix and the addressee does not. The line is kept for the operator, but even with
// {4 no acknowledgement goes out.
TEST(IncomingMessage, BaseCallIsStoredButNotAcknowledged) {
  MsgRig r;
  r.z.tnc.MYCALL = "N0CALL-9";
  r.Rx("W1ABC>ZRP830::N0CALL   :to the plain call{4");
  ASSERT_EQ(r.z.msg.MsgInCount, 1);
  EXPECT_TRUE(r.Sent().empty());
  // Another station of the same operator is somebody else.
  r.Rx("W1XYZ>ZRP830::N0CALL-5 :to the handheld{4");
  EXPECT_EQ(r.z.msg.MsgInCount, 1);
  EXPECT_EQ(r.z.msg.TrafPointer, 1);
}

// An outgoing row addressed to REPLY serves as the template of the answer. Its text goes out after
// "AA:" with its own number {0, in addition to the normal acknowledgement of {8.
TEST(IncomingMessage, AutomaticReply) {
  MsgRig r;
  r.z.msg.MsgOutCount = 1;
  r.z.msg.MsgOut[1] = "To REPLY    :Away from the radio{0";
  r.Rx("W1ABC>ZRP830::N0CALL   :are you there{8");
  EXPECT_EQ(r.CountSent(":W1ABC    :ack8"), 1);
  EXPECT_EQ(r.CountSent(":W1ABC    :AA:Away from the radio{0"), 1);
}

TEST(IncomingMessage, RadiogramSignatureAddsReceiptAndShowsTheForm) {
  MsgRig r;
  r.Rx("W1ABC>ZRP830::N0CALL   :NS\\JOHN{9");
  ASSERT_EQ(r.z.msg.MsgInCount, 2);
  EXPECT_EQ(r.In(2), "W1ABC    :NR\\W1ABC    \\" + r.z.stn.ZuluStamp);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Radiogram);
  // While the screen dozes the receipt is still kept; nothing is shown.
  r.z.ui.ScreenOff = true;
  r.z.ui.ScreenPage = Page::Dozing;
  r.Rx("K2XYZ>ZRP830::N0CALL   :NS\\ANN{3");
  ASSERT_EQ(r.z.msg.MsgInCount, 4);
  EXPECT_EQ(Left(r.In(4), 13), "K2XYZ    :NR\\");
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Dozing);
}

TEST(TrafficOfOthers, StoredWithSenderAndAddressee) {
  MsgRig r;
  r.Rx("W1ABC>ZRP830::K2XYZ-7  :see you at 5{3");
  EXPECT_EQ(r.z.msg.TrafPointer, 1);
  // Sender and addressee share eleven columns so that the text starts at column 13. W1ABC>K2XYZ-7
  // is two too long, and the addressee loses its first two characters, which keeps the suffix.
  EXPECT_EQ(r.z.msg.TrafList[0], "W1ABC>XYZ-7:see you at 5{3");
  EXPECT_EQ(r.z.msg.MsgInCount, 0);
  EXPECT_TRUE(r.Sent().empty());
  // The same text again, and acknowledgements, are not stored.
  r.Rx("K2XYZ-7>ZRP830::W1ABC    :ack3");
  // This copy comes from W1DEF, not W1ABC, so a text counts as a repeat whoever sends it.
  r.Rx("W1DEF>ZRP830::K2XYZ-7  :see you at 5{3");
  EXPECT_EQ(r.z.msg.TrafPointer, 1);
}

TEST(TrafficOfOthers, WeatherServiceMarks) {
  struct Case {
    const char* addressee;
    char mark;
  };
  // The mark stands in column 12, in place of the usual colon. Sender and text contain WARN in
  // every case, so only the addressee can decide the mark; an addressee of another kind keeps the
  // colon.
  const Case cases[] = {{"NWS-WARN ", '!'}, {"NWS-WATCH", '?'}, {"NWS-ADVIS", '+'}, {"NWS-DRILL", '*'},
                        {"NWS-CANCL", '-'}, {"NWS-TEST ", '='}, {"NWS-OTHER", ':'}, {"NWS-TCH+A", ':'}};
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.addressee);
    MsgRig r;
    r.Rx("N0WARN>ZRP830::" + std::string(k.addressee) + ":TORNDO WARNG " + std::to_string(++n));
    ASSERT_EQ(r.z.msg.TrafPointer, 1);
    EXPECT_EQ(At(r.z.msg.TrafList[0], 12), k.mark);
  }
}

TEST(TrafficOfOthers, RingWrapsAfterForty) {
  MsgRig r;
  for (int i = 1; i <= 41; ++i) HandleMessage(r.z, "K1A>ZORP::K2B      :line " + std::to_string(i), 10, "K1A      ");
  EXPECT_EQ(r.z.msg.TrafPointer, 1);
  EXPECT_EQ(RTrim(Mid(r.z.msg.TrafList[0], 13)), "line 41");
  EXPECT_EQ(RTrim(Mid(r.z.msg.TrafList[1], 13)), "line 2");
  // With the traffic page open, a new line appears on the screen as it is stored, just above the
  // bottom row.
  r.z.ui.ScreenPage = Page::Traffic;
  HandleMessage(r.z, "K1A>ZORP::K2B      :line 42", 10, "K1A      ");
  EXPECT_EQ(RTrim(r.ScreenRow(r.z.ui.ScreenRows - 1)), "K1A>K2B    :line 42");
}

TEST(IncomingMessage, PrintingMessagesMakesRoomOnABusyPage) {
  // PrinterFiles keeps a reference to this string, so it has to be declared before the rig and
  // outlive it.
  std::string printed;
  MsgRig r(std::make_unique<test::PrinterFiles>(printed));
  r.z.set.PrintMask = 2;
  r.z.msg.MsgInCount = 21;
  for (int i = 1; i <= 21; ++i) r.z.msg.MsgIn[static_cast<size_t>(i)] = "N1OLDM   :old " + std::to_string(i);
  r.Rx("W1ABC>ZRP830::N0CALL   :new one{1");
  // The oldest row is dropped and the rest move up: "old 2" becomes row 1 and the new line takes
  // row 21. That first message opens the message page, which is why the next one is added as row
  // 22 instead.
  EXPECT_EQ(r.z.msg.MsgInCount, 21);
  EXPECT_EQ(r.In(1), "N1OLDM   :old 2");
  EXPECT_EQ(r.In(21), "W1ABC    :new one{1");
  EXPECT_EQ(printed, "W1ABC    :new one{1\r\n");
  // Not while the operator reads the page.
  r.Rx("W1ABC>ZRP830::N0CALL   :another{2");
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Messages);
  EXPECT_EQ(r.z.msg.MsgInCount, 22);
}

TEST(TrafficOfOthers, PointerFromABadPictureStaysInTheRing) {
  // Slots run from 0 to 39, so -7, 40 and 95 lie outside the ring and 0 is its first slot. After a
  // store the pointer must be back within 1 to 40.
  for (int pointer : {-7, 0, 40, 95}) {
    SCOPED_TRACE(pointer);
    MsgRig r;
    r.z.msg.TrafPointer = pointer;
    HandleMessage(r.z, "K1A>ZORP::K2B      :hello", 10, "K1A      ");
    EXPECT_GE(r.z.msg.TrafPointer, 1);
    EXPECT_LE(r.z.msg.TrafPointer, 40);
    r.z.msg.TrafPointer = pointer;
    r.z.ui.ScreenPage = Page::Traffic;
    // Drawing the page also starts from the pointer, which was set back for this. There is no
    // expectation here: the draw only has to finish.
    r.Keys("T");
    DispatchKey(r.z);
  }
}

TEST(IncomingMessage, DecodersSurviveTruncatedLines) {
  // Each line stops where a decoder would look further: no text, a brace without a number, an
  // empty bulletin, ack without a number, and empty traffic of others.
  const char* lines[] = {"W1ABC>ZRP830::N0CALL   :", "W1ABC>ZRP830::N0CALL   :{",
                         "W1ABC>ZRP830::BLN1     :", "W1ABC>ZRP830::N0CALL   :ack", "W1ABC>ZRP830::K2XYZ    :"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    MsgRig r;
    r.z.msg.MsgOutCount = 1;
    r.z.msg.MsgOut[1] = "To W1ABC    :x{1";
    r.Rx(line);
    EXPECT_EQ(r.Out(1), "To W1ABC    :x{1");  // an acknowledgement without a number retires nothing
  }
  MsgRig r;
  // The first line ends at its colon, and in the second the given position lies past the end of an
  // empty line.
  HandleMessage(r.z, ":", 1, "W1ABC    ");
  HandleMessage(r.z, "", 5, "W1ABC    ");
}

}  // namespace
}  // namespace zorp
