/*
 * Checks Morse sending, cue sounds and the notice slots through what the test rig records: tones
 * as pairs of pitch and ticks, and the text of screen rows. A silence is recorded too, as a tone
 * of 0 Hz, so the timing of gaps can be compared like that of sounds.
 */
#include "base/notices.h"

#include <gtest/gtest.h>

#include "test_rig.h"

namespace zorp {
namespace {

std::vector<std::pair<double, double>> Tones(test::Rig& r) {
  std::vector<std::pair<double, double>> out;
  for (const auto& t : r.platform.tones()) out.emplace_back(t.hz, t.ticks);
  return out;
}

TEST(Morse, LetterNAtTwentyWords) {
  test::Rig r;
  SendMorse(r.z, "N");
  // A dot is 0.75 ticks here and a dash three dots, 2.25. Each element is followed by one dot of
  // silence, and the letter ends with three more.
  const std::vector<std::pair<double, double>> want = {{800, 2.25}, {0, 0.75}, {800, 0.75}, {0, 0.75}, {0, 2.25}};
  EXPECT_EQ(Tones(r), want);
}

TEST(Morse, BlankIsFifteenDotsAndUnknownCharactersAddNothing) {
  test::Rig r;
  SendMorse(r.z, " #");
  double silence = 0;
  for (const auto& [hz, ticks] : Tones(r)) {
    EXPECT_EQ(hz, 0);
    silence += ticks;
  }
  EXPECT_DOUBLE_EQ(silence, 15 * 0.75);
}

TEST(Morse, PeriodSendsOnlyItsOwnSixElements) {
  test::Rig r;
  SendMorse(r.z, ".");
  int sounded = 0;
  for (const auto& [hz, ticks] : Tones(r)) sounded += hz == 800;
  EXPECT_EQ(sounded, 6);
}

TEST(Morse, SlowSpeedIsRaisedToFiveAndLongTextsShowTheNotice) {
  test::Rig r;
  r.z.set.CwSpeed = 0;
  SendMorse(r.z, "CQCQ");
  EXPECT_EQ(r.z.set.CwSpeed, 5);
  EXPECT_EQ(r.platform.tones().front().ticks, 9);  // a dash at 3 ticks a dot
  EXPECT_EQ(r.z.io.screen().RowText(1).substr(60, 20), "Paused - Sending CW ");
}

TEST(Morse, QuietOrDozingIsSilent) {
  test::Rig r;
  r.z.set.Quiet = -1;
  SendMorse(r.z, "K");
  // Quiet is lifted again so that the second call is silenced by ScreenOff alone.
  r.z.set.Quiet = 0;
  r.z.ui.ScreenOff = true;
  SendMorse(r.z, "K");
  EXPECT_TRUE(r.platform.tones().empty());
}

TEST(Cue, QuietLeavesOnlyAShortCueOne) {
  test::Rig r;
  r.z.set.Quiet = -1;
  Cue(r.z, 14);
  Cue(r.z, 1);
  const std::vector<std::pair<double, double>> want = {{700, 0.3}};
  EXPECT_EQ(Tones(r), want);
}

TEST(Cue, TableTones) {
  test::Rig r;
  Cue(r.z, 10);
  EXPECT_EQ(r.platform.tones().size(), 10u);
  Cue(r.z, 3);  // no such cue: silence
  EXPECT_EQ(r.platform.tones().size(), 10u);
  Cue(r.z, 14);
  // The recorded tones add up over the calls: 10 from cue 10, none from cue 3, then 16 from cue
  // 14.
  EXPECT_EQ(r.platform.tones().size(), 26u);
}

TEST(Slots, PaddedCutAndSecondRowShownWhileDozing) {
  test::Rig r;
  ShowSlot(r.z, Slot::Top, "A very long notice that does not fit");
  EXPECT_EQ(r.z.io.screen().RowText(1).substr(60), "A very long notice t");
  r.z.ui.ScreenOff = true;
  ShowSlot(r.z, Slot::Top, "hidden");
  ShowSlot(r.z, Slot::SecondRow, "shown");
  // Dozing held back "hidden", so the earlier notice still stands in the top slot.
  EXPECT_EQ(r.z.io.screen().RowText(1).substr(60, 6), "A very");
  EXPECT_EQ(r.z.io.screen().RowText(2).substr(53), "shown" + std::string(22, ' '));
}

}  // namespace
}  // namespace zorp
