/*
 * Covers radiograms in both directions. For sending, the answers to the prompts are queued first
 * and SendRadiogram turns them into numbered rows of MsgOut, one per section. For receiving,
 * sections arrive as ordinary messages or bulletins, and the form is rebuilt from the stored rows
 * and read back from the screen.
 */
#include "messaging/radiogram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msg_fixture.h"

namespace zorp {
namespace {

using test::MsgRig;

// The double space in the second line does not make an extra word: 3 + 2 = 5.
TEST(Radiogram, WordCount) {
  EXPECT_EQ(RadiogramWordCount({"HAPPY NEW YEAR", "LOVE  MOM"}), 5);
  EXPECT_EQ(RadiogramWordCount({" LEADING", "TRAILING "}), 3);
  EXPECT_EQ(RadiogramWordCount({}), 0);
}

// SendRadiogram reads its answers from the key queue, so they must be queued before the call and
// in the order of the prompts. One missing answer would shift those after it.
struct RadioRig : MsgRig {
  // The answers to every prompt of a radiogram to W1ABC, without a phone number.
  void TypeRadiogram(const std::string& check, const std::string& to = "w1abc") {
    Type(to);
    // The fifth answer is left empty: it is the check, which is settled by the last prompt once
    // the text is known.
    for (const char* f : {"12", "R", "HXG", "N0CALL", "", "BOSTON MA", "1200", "DEC 22"}) Type(f);
    for (const char* a : {"JOHN DOE", "1 MAIN ST", "SALEM MA", ""}) Type(a);
    Type("");  // no phone
    Type("HAPPY NEW YEAR");
    Type("LOVE MOM");
    Type("");  // end of text
    Type("MOM");
    Type("N1RELY");
    Type("1800 DEC 21");
    Type(check);
  }
};

TEST(Radiogram, SendStoresOneLinePerSection) {
  RadioRig r;
  r.TypeRadiogram("");
  SendRadiogram(r.z);
  const MsgState& m = r.z.msg;
  ASSERT_EQ(m.MsgOutCount, 6);
  // An empty check at the end takes the word count, 3 + 2 = 5, padded to five columns.
  EXPECT_EQ(r.Out(1), "To W1ABC    :N#\\12\\R\\HXG\\N0CALL\\    5\\BOSTON MA\\1200\\DEC 22\\{0");
  EXPECT_EQ(r.Out(2), "To W1ABC    :NA\\JOHN DOE\\1 MAIN ST\\SALEM MA\\\\{1");
  EXPECT_EQ(r.Out(3), "To W1ABC    :NT\\HAPPY NEW YEAR{2");
  EXPECT_EQ(r.Out(4), "To W1ABC    :NT\\LOVE MOM{3");
  EXPECT_EQ(r.Out(5), "To W1ABC    :NS\\MOM{4");
  // The closing row is addressed to LOG, keeps the original address inside its text and is not
  // sent with the preamble.
  EXPECT_EQ(r.Out(6), "To LOG      :NR\\N1RELY\\1800 DEC 21\\To W1ABC    :\\" + r.z.stn.ZuluStamp + "{5");
  EXPECT_EQ(m.NtsNumber, 1);
  // Sequential delivery: only the preamble goes out first.
  EXPECT_EQ(r.Sent(),
            (std::vector<std::string>{":W1ABC    :N#\\12\\R\\HXG\\N0CALL\\    5\\BOSTON MA\\1200\\DEC 22\\{0"}));
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Radiogram);
}

TEST(Radiogram, OperatorCheckAndNamedPath) {
  RadioRig r;
  r.Keys("\r");  // nobody: nothing happens
  SendRadiogram(r.z);
  EXPECT_EQ(r.z.msg.MsgOutCount, 0);
  r.TypeRadiogram("7", "w1abc/ww");
  SendRadiogram(r.z);
  // The typed 7 wins over the counted 5, and the path named after the slash replaces "To" in the
  // first two columns.
  EXPECT_EQ(Left(r.Out(1), 48), "WW W1ABC    :N#\\12\\R\\HXG\\N0CALL\\    7\\BOSTON MA\\");
  EXPECT_EQ(Mid(r.Out(6), 13, 31), ":NR\\N1RELY\\1800 DEC 21\\WW W1ABC");
}

TEST(Radiogram, FullPageRefuses) {
  RadioRig r;
  r.z.msg.MsgInCount = 17;
  // No answers are queued, so the refusal has to come before the first prompt.
  SendRadiogram(r.z);
  EXPECT_EQ(r.z.msg.MsgOutCount, 0);
  EXPECT_NE(r.ScreenRow(r.z.ui.ScreenRows).find("*** SEND/RCV buffer full!"), std::string::npos);
}

TEST(Radiogram, ReceivedSectionsFillTheForm) {
  MsgRig r;
  r.Rx("N1OTHR>ZRP830::N0CALL   :NT\\NOT THIS ONE{1");
  r.Rx("W1ABC>ZRP830::N0CALL   :N#\\12\\R\\HXG\\W1ABC\\    5\\BOSTON MA\\1200\\DEC 22\\{20");
  r.Rx("W1ABC>ZRP830::N0CALL   :NA\\JOHN DOE\\1 MAIN ST\\SALEM MA\\\\{21");
  // Once the preamble from W1ABC is in, text from other senders is passed over, so this line takes
  // no row of the form and HAPPY NEW YEAR follows in row 14.
  r.Rx("N1OTHR>ZRP830::N0CALL   :NT\\OTHER SENDER{2");
  r.Rx("W1ABC>ZRP830::N0CALL   :NT\\HAPPY NEW YEAR{22");
  r.Rx("W1ABC>ZRP830::N0CALL   :NS\\MOM{23");
  ASSERT_EQ(r.z.ui.ScreenPage, Page::Radiogram);
  EXPECT_EQ(Mid(r.ScreenRow(5), 2, 2), "12");
  EXPECT_EQ(Mid(r.ScreenRow(5), 27, 5), "W1ABC");
  EXPECT_EQ(Mid(r.ScreenRow(5), 38, 5), "    5");
  EXPECT_EQ(Mid(r.ScreenRow(7), 9, 8), "JOHN DOE");
  EXPECT_EQ(Mid(r.ScreenRow(13), 9, 14), "NOT THIS ONE  ");  // before the preamble: any sender
  EXPECT_EQ(Mid(r.ScreenRow(14), 9, 14), "HAPPY NEW YEAR");
  EXPECT_EQ(Mid(r.ScreenRow(14), 74, 3), "{22");
  EXPECT_EQ(Mid(r.ScreenRow(19), 14, 3), "MOM");
  EXPECT_EQ(Mid(r.ScreenRow(21), 10, 5), "W1ABC");
  EXPECT_EQ(Mid(r.ScreenRow(21), 27, 7), r.z.stn.ZuluStamp);
}

TEST(Radiogram, BulletinRadiogramOpensTheForm) {
  MsgRig r;
  r.Rx("W1AW>ZRP830::BLN1     :N#\\1\\R\\HXG\\W1AW\\    2\\NEWINGTON\\0900\\DEC 22\\");
  // The signature opens the form whoever sent it, but the form belongs to W1AW, the sender of the
  // preamble, so the signature field stays blank.
  r.Rx("W1XY>ZRP830::BLN2     :NS\\ARRL");
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Radiogram);
  ShowRadiogram(r.z, 'B');
  EXPECT_EQ(Mid(r.ScreenRow(5), 44, 9), "NEWINGTON");
  EXPECT_EQ(Mid(r.ScreenRow(19), 14, 4), "    ");  // another sender's section
}

}  // namespace
}  // namespace zorp
