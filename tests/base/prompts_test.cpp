/*
 * Drives the one-key, line and menu prompts on a test::Rig and compares the answer, the screen
 * rows, the clock and the keys left unread. Input is queued before the call or sent from the
 * platform's idle hook, which runs while a prompt waits. A test that looks at a prompt while it is
 * up has to set that hook before the call, since AskKey and the asking form of AskLine blank their
 * row before they return. Rows are compared over all 80 columns, so leftovers from earlier text
 * fail too.
 */
#include "base/prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/state/zorp.h"
#include "base/text.h"
#include "shell/operations.h"
#include "test_rig.h"

namespace zorp {
namespace {

std::string RowText(test::Rig& r, int row) { return r.z.io.screen().RowText(row); }
double Elapsed(test::Rig& r) { return r.platform.clock().Elapsed(); }

// Captures a screen row the first time the program waits, i.e. while a prompt is up, and then types
// the keys given.
struct RowWhileWaiting {
  RowWhileWaiting(test::Rig& r, int row, std::string keys = "") {
    // The hook holds this object's address and the rig by reference, so neither may move or end
    // while the rig can still idle. The row and keys are copied because the parameters end with
    // the constructor.
    r.platform.onIdle = [this, &r, row, keys] {
      // A captured row is never empty, as even a blank one reads as 80 spaces, so later waits
      // neither overwrite the text nor type the keys again.
      if (!text.empty()) return;
      text = r.z.io.screen().RowText(row);
      r.Keys(keys);
    };
  }
  std::string text;
};

TEST(WaitKey, GivesUpAfterThirtySecondsWithAnEmptyAnswer) {
  test::Rig r;
  // The page key and the answer start with junk, so the test fails if the time-out merely leaves
  // them alone.
  r.z.ui.PageKey = "P";
  const double start = Elapsed(r);
  std::string answer = "junk";
  WaitKey(r.z, answer);
  EXPECT_EQ(answer, "");
  EXPECT_EQ(r.z.ui.PageKey, "");
  EXPECT_GT(Elapsed(r) - start, KeyWaitLimit);
  EXPECT_LT(Elapsed(r) - start, KeyWaitLimit + 0.1);
}

TEST(WaitKey, AKeyInCapitalsEndsTheWaitAndBecomesThePageKey) {
  test::Rig r;
  r.Keys("q");
  std::string answer;
  WaitKey(r.z, answer);
  EXPECT_EQ(answer, "Q");
  EXPECT_EQ(r.z.ui.PageKey, "Q");
}

TEST(WaitKey, EnterEndsTheWaitAtOnceWithAnEmptyAnswer) {
  test::Rig r;
  r.Keys("\rx");
  const double start = Elapsed(r);
  std::string answer;
  WaitKey(r.z, answer);
  EXPECT_EQ(answer, "");
  EXPECT_LT(Elapsed(r) - start, 0.05);
  EXPECT_EQ(r.platform.KeysWaiting(), 1u);  // the "x" is still there
}

TEST(WaitKey, ExtendedKeysKeepTheirScanCode) {
  test::Rig r;
  // The length is given because the text starts with a NUL, where a plain literal would end at
  // once.
  r.platform.PushKey(std::string("\0h", 2));  // Alt-F1: 104 must not become Up (72)
  std::string answer;
  WaitKey(r.z, answer);
  EXPECT_EQ(answer, std::string("\0h", 2));
}

TEST(WaitKey, ThrowsAwayWhatAWeatherStationSendsMeanwhile) {
  for (const double wx : {0.0, 1.0}) {
    test::Rig r;
    // Maps whatever port name is opened to channel 2, so the port opened next and the input filled
    // below are the same channel.
    r.platform.channelOf = [](std::string_view) { return 2; };
    r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 2400);
    r.platform.channel(2).input = "W123456789012345";
    r.z.set.WxDevice = wx;
    r.Keys("k");
    std::string answer;
    WaitKey(r.z, answer);
    // With WxDevice 0 the input must still hold something after the wait; with 1 it must be
    // drained.
    EXPECT_EQ(r.platform.channel(2).input.empty(), wx != 0) << "WxDevice " << wx;
  }
}

TEST(AskKey, ShowsThePromptOnTheMessageRowAndClearsItAfterwards) {
  test::Rig r;
  RowWhileWaiting seen(r, 25);
  std::string answer;
  AskKey(r.z, answer, "Are you Sure (Y)");
  EXPECT_EQ(seen.text, PadTo(" Are you Sure (Y) ? _", 80));
  EXPECT_EQ(RowText(r, 25), Spaces(80));
  EXPECT_EQ(answer, "");
}

TEST(AskKey, PromptHAsksForAnyKey) {
  test::Rig r;
  RowWhileWaiting seen(r, 25);
  std::string answer;
  // "H" is a code here: the sentence shown replaces it.
  AskKey(r.z, answer, "H");
  EXPECT_EQ(seen.text, PadTo(" Hit any key to continue... ? _", 80));
}

struct LineCase {
  const char* typed;
  const char* answer;
  double number;  // the caller's default is 7
};

TEST(AskLine, AnswersInCapitalsWithTheirNumberAndAnEmptyLineKeepsTheDefault) {
  // The ESC case is split into two literals because a hex escape swallows every hex digit after
  // it, so "\x1b5" would be a single escape.
  const LineCase cases[] = {
      {"abc\r", "ABC", 0},  // no leading number: 0
      {"12 km\r", "12 KM", 12},
      {"-3.5\r", "-3.5", -3.5},
      {"\r", "", 7},       // empty: the caller's number stays
      {"1\b2\r", "2", 2},  // backspace takes back a character
      {"xy\x1b"
       "5\r",
       "5", 5},  // ESC starts the line again
  };
  for (const LineCase& c : cases) {
    test::Rig r;
    r.Keys(c.typed);
    // Both start with values no case types: an empty line must turn "old" into "" yet leave the 7.
    std::string answer = "old";
    double number = 7;
    AskLine(r.z, answer, number, "Enter a value");
    EXPECT_EQ(answer, c.answer) << c.typed;
    EXPECT_EQ(number, c.number) << c.typed;
  }
}

TEST(AskLine, PromptsOnRowScreenRowsLessTwoAndClearsItAfterwards) {
  test::Rig r;
  RowWhileWaiting seen(r, 23, "wide\r");
  std::string answer;
  double number = 0;
  AskLine(r.z, answer, number, "Enter Search String");
  EXPECT_EQ(seen.text, PadTo(" Enter Search String? _", 80));  // the cursor where typing starts
  EXPECT_EQ(RowText(r, 23), Spaces(80));
  // RawLine keeps the case as typed, unlike the answer.
  EXPECT_EQ(r.z.ui.RawLine, "wide");
}

// The row while the prompt waits after each key: the cursor follows the line, and a pasted text types
// only what the line takes (a pasted ESC or Backspace edits nothing, and a paste elsewhere is no key).
TEST(AskLine, TheCursorFollowsTheLineAndPastedTextTypesOnlyWhatTheLineTakes) {
  test::Rig r;
  std::vector<std::string> rows;  // the prompt row each time the prompt waits, then the next input
  const std::vector<std::function<void()>> inputs = {
      [&] { r.Keys("k"); },
      [&] {
        // After "k" this adds 1, a, b, c and d: the control characters are left out, and the text
        // ends at the line break, which does not finish the prompt. The literals are split since b
        // and d are hex digits.
        r.platform.PushPaste(
            "1a\x1b"
            "b\bc\t\x7F"
            "d\r\nSECOND LINE");
      },
      [&] { r.Keys("\b"); },
      [&] { r.Keys("\r"); },
  };
  r.platform.onIdle = [&] {
    rows.push_back(RowText(r, 23));
    // The first wait makes the size 1 and sends input 0; the bound keeps a fifth wait from
    // indexing past the list.
    if (rows.size() <= inputs.size()) inputs[rows.size() - 1]();
  };
  std::string answer;
  double number = 0;
  AskLine(r.z, answer, number, "Call");
  EXPECT_EQ(answer, "K1ABC");
  // Four waits mean one per input, and the checks below index rows 0 to 3, so a shorter list must
  // stop the test here.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], PadTo(" Call? _", 80));
  EXPECT_EQ(rows[1], PadTo(" Call? k_", 80));
  EXPECT_EQ(rows[2], PadTo(" Call? k1abcd_", 80));
  EXPECT_EQ(rows[3], PadTo(" Call? k1abc_", 80));

  test::Rig menu;  // a paste in front of a one-key prompt is dropped, not run as keys
  menu.platform.PushPaste("QX");
  menu.Keys("m");
  std::string key;
  WaitKey(menu.z, key);
  EXPECT_EQ(key, "M");
  EXPECT_EQ(menu.platform.KeysWaiting(), 0u);
}

TEST(AskLine, ALineLongerThanTheRowScrollsAndALongPasteStopsAtTheLimit) {
  test::Rig r;
  std::string last;
  r.platform.onIdle = [&] {
    if (!last.empty()) return;
    last = RowText(r, 23);
    r.Keys("\r");
  };
  r.platform.PushPaste(std::string(300, 'w'));
  std::string answer;
  double number = 0;
  AskLine(r.z, answer, number, "Text");
  EXPECT_EQ(answer, std::string(255, 'W'));
  // The prompt takes 7 columns and the cursor 1, which leaves 72 of the 255 characters on the
  // 80-column row.
  EXPECT_EQ(last, " Text? " + std::string(72, 'w') + "_");  // its end in sight, and the cursor
}

TEST(AskLine, TheXFormIsANoticeThatStaysAndReadsNoKey) {
  test::Rig r;
  r.Keys("a\r");
  // Here the answer is also an input: "X" turns the call into a notice, so both queued keys stay
  // unread.
  std::string answer = "X";
  double number = 3;
  AskLine(r.z, answer, number, "Ping/Query now in XMT menu");
  EXPECT_EQ(answer, "X");
  EXPECT_EQ(number, 3);
  EXPECT_EQ(RowText(r, 23), PadTo(" Ping/Query now in XMT menu", 80));
  EXPECT_EQ(r.platform.KeysWaiting(), 2u);
}

TEST(ShowPromptNotice, RingsTheBellInsteadOfPrintingIt) {
  test::Rig r;
  ShowPromptNotice(r.z, "STATION K1ABC NOT FOUND!\a");
  EXPECT_EQ(RowText(r, 23), PadTo(" STATION K1ABC NOT FOUND!", 80));
  // Stops the test when no tone was made, because front() needs at least one.
  ASSERT_FALSE(r.platform.tones().empty());
  EXPECT_EQ(r.platform.tones().front().hz, 700);
}

TEST(ShowNoticeLine, FillsTheRowAboveTheStatusLineUnlessDozing) {
  test::Rig r;
  ShowNoticeLine(r.z, "first");
  EXPECT_EQ(RowText(r, 24), PadTo("first", 80));
  r.z.ui.ScreenOff = true;
  ShowNoticeLine(r.z, "second");
  EXPECT_EQ(RowText(r, 24), PadTo("first", 80));
}

TEST(MenuLine, NameInCapitalsColonTwoBlanksItemsByComma) {
  // Ties the builder to the constant that the MenuChoice test reads its letters from.
  EXPECT_EQ(MenuLine("Operations", {"ALARMSclear", "COMM", "Digipath", "(E)", "Find", "ReplayTrks", "Unproto"}),
            OperationsMenuLine);
}

TEST(MenuKeys, FirstCapitalOfEachItemOrALeadingDigit) {
  // Keys follow the order of the items, unsorted: Autospace, altNet, DX gives A, N, D. One item
  // gives one key, so All(BMOT) adds only A, and 2PORT gives 2 since its digit comes before the
  // capital.
  const std::pair<const char*, const char*> cases[] = {
      {"OPERATIONS:  ALARMSclear, COMM, Digipath, (E), Find, ReplayTrks, Unproto", "ACDEFRU"},
      {"MAPS:  Config>, Features>, Lock, Mrkrs, Overlays>, Plots>, Show>, Up/Dn/Home", "CFLMOPSU"},
      {"FILE CMDs: Append, DOS, Ethernet, Load, New, OrderLists, Print>, Replay, Save", "ADELNOPRS"},
      {"JUST:  All, oBjects, Digis, Icons, Mobiles, NonQTH, Onesym, Print, Spcl, WX", "ABDIMNOPSW"},
      {"MODES:  Autospace, altNet, DX, Master, OutNEWgga, Special, RivOzi", "ANDMOSR"},
      {"BANDS:  2PORT,  HF,  VHF", "2HV"},
      {"PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, Wx, None", "ABMOSTPWN"},
  };
  for (const auto& [line, keys] : cases) EXPECT_EQ(MenuKeys(line), keys) << line;
}

TEST(MenuChoice, AnItemsLetterInEitherCaseSelectsItAnythingElseNothing) {
  const std::pair<const char*, const char*> cases[] = {{"f", "F"}, {"F", "F"}, {"e", "E"}, {"z", ""}, {"\r", ""}};
  for (const auto& [typed, choice] : cases) {
    // A new rig for each case keeps a key left unread from answering the next one.
    test::Rig r;
    r.Keys(typed);
    EXPECT_EQ(MenuChoice(r.z, OperationsMenuLine), choice) << typed;
  }
  test::Rig r;  // the time-out
  EXPECT_EQ(MenuChoice(r.z, OperationsMenuLine), "");
}

}  // namespace
}  // namespace zorp
