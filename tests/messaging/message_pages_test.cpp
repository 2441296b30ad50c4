/*
 * Checks the layout of the message and traffic pages, with rows counted upward from ScreenRows.
 * Tests fill the message rows or the traffic ring, queue a key with Keys and run DispatchKey,
 * which acts on the key and draws the page; the text is then read back from the screen. The last
 * test follows received lines to the printer instead.
 */
#include "messaging/message_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "messaging/incoming.h"
#include "msg_fixture.h"
#include "shell/keys.h"

namespace zorp {
namespace {

using test::MsgRig;

TEST(ReadPage, OutgoingThenIncomingAboveTheStatusLines) {
  MsgRig r;
  r.z.msg.MsgOutCount = 1;
  r.z.msg.MsgOut[1] = "To W1ABC    :going out{3";
  r.z.msg.MsgInCount = 2;
  r.z.msg.MsgIn[1] = "W1ABC    :first in{12";
  // Only the last brace starts the message number, so "x{y}z{4" is shown as "x{y}z".
  r.z.msg.MsgIn[2] = "CQ:K2XYZ    :x{y}z{4";
  r.Keys("R");
  DispatchKey(r.z);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Messages);
  const int bottom = r.z.ui.ScreenRows;
  EXPECT_EQ(RTrim(r.ScreenRow(bottom - 5)), "To W1ABC    :going out");
  EXPECT_EQ(RTrim(r.ScreenRow(bottom - 4)), "Fm W1ABC    :first in");
  EXPECT_EQ(RTrim(r.ScreenRow(bottom - 3)), "Fm CQ:K2XYZ    :x{y}z");
  EXPECT_TRUE(r.ScreenHas("Use F2 to REPLY to last msg"));
  // One outgoing and two incoming rows end at bottom - 3, above three status rows, so outgoing row
  // 1 lands on bottom - 5.
  EXPECT_EQ(MessageRow(r.z, 1), bottom - 5);
}

TEST(ReadPage, KillRemovesIncomingLines) {
  MsgRig r;
  r.Rx("W1ABC>ZRP830::N0CALL   :one{1");
  r.z.msg.MsgOutCount = 1;
  r.z.msg.MsgOut[1] = "To W1ABC    :kept{0";
  r.Keys("K");
  DispatchKey(r.z);
  EXPECT_EQ(r.z.msg.MsgInCount, 0);
  EXPECT_EQ(r.z.msg.MsgOutCount, 1);
  EXPECT_FALSE(r.ScreenHas("Fm W1ABC"));
}

TEST(TrafPage, OldestFirstWithEmptyRowsNumbered) {
  MsgRig r;
  HandleMessage(r.z, "K1A>ZORP::K2B      :hello", 10, "K1A      ");
  HandleMessage(r.z, "K2B>ZORP::K1A      :hi back", 10, "K2B      ");
  r.Keys("T");
  DispatchKey(r.z);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Traffic);
  const int bottom = r.z.ui.ScreenRows;
  // Rows are numbered by slot plus one. With two of the 40 slots filled, the unused slots come
  // first, and the last of them, slot 39, shows as 40 just above the oldest line.
  EXPECT_EQ(RTrim(r.ScreenRow(bottom - 3)), " 40");
  EXPECT_EQ(RTrim(r.ScreenRow(bottom - 2)), "K1A>K2B    :hello");
  EXPECT_EQ(RTrim(r.ScreenRow(bottom - 1)), "K2B>K1A    :hi back");
  EXPECT_EQ(RTrim(r.ScreenRow(bottom)), " Use MAPS-PLOTS-TRAFFIC command to plot QSO's");
}

// The page offers F7 only when F7 gives 43 rows: with ScreenLines 43, and not while they show.
TEST(TrafPage, OffersF7OnlyWhenItGives43Rows) {
  const std::string f7 = " Hit F7 to see 43 lines.  Use MAPS-PLOTS-TRAFFIC command to plot QSO's";
  const std::string plain = " Use MAPS-PLOTS-TRAFFIC command to plot QSO's";
  // The hint members are references to the two strings above, which must stay alive as long as the
  // table.
  const struct {
    double screenLines;
    bool f7First;  // F7 pressed before the page is asked for
    int rows;
    const std::string& hint;
  } cases[] = {
      {25, false, 25, plain},
      {25, true, 25, plain},
      {43, false, 25, f7},
      {43, true, 43, plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenLines) + (c.f7First ? " after F7" : ""));
    MsgRig r;
    r.z.set.ScreenLines = c.screenLines;
    if (c.f7First) {
      // The length is given because the key starts with a zero byte, at which a plain C string
      // would end.
      r.platform.PushKey(std::string("\0A", 2));  // F7
      DispatchKey(r.z);
      // Clears what the F7 press left in the key state, so that T is handled as a fresh key.
      r.z.ui.KeyText.clear();
      r.z.ui.QueuedKey.clear();
    }
    r.Keys("T");
    DispatchKey(r.z);
    ASSERT_EQ(r.z.ui.ScreenRows, c.rows);
    EXPECT_EQ(RTrim(r.ScreenRow(c.rows)), c.hint);
  }
}

TEST(Printing, MessagesAndTrafficByTheirBits) {
  std::string printed;
  MsgRig r(std::make_unique<test::PrinterFiles>(printed));
  // Bit 2 prints messages to the station and bit 16 traffic between others. The bulletin belongs
  // to neither and stays off the paper.
  r.z.set.PrintMask = 2 + 16;
  r.Rx("W1ABC>ZRP830::N0CALL   :print me{1");
  r.Rx("K1A>ZRP830::K2B      :and me");
  r.Rx("W1AW>ZRP830::BLN1     :not me");
  EXPECT_NE(printed.find("W1ABC    :print me{1\r\n"), std::string::npos);
  EXPECT_NE(printed.find("K1A>K2B    :and me\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("not me"), std::string::npos);
}

}  // namespace
}  // namespace zorp
