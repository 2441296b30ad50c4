/*
 * Checks how a digipeater path is chosen, named, edited and set in the TNC. The default path and
 * the path last given to the TNC are kept apart: commands go out only when the two differ, and
 * ChoosePath may replace the default by a weighted alternate. The SetUnproto tests play the TNC
 * themselves, through scripted input and an idle hook that answers once the awaited command has
 * been written.
 */
#include "transmit/paths.h"

#include <gtest/gtest.h>

#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

// The output is empty even after the first call, since the TNC already holds the default path when
// the rig starts.
TEST(ChoosePath, TheSamePathTwiceSendsNoCommands) {
  TxRig r;
  ChoosePath(r.z, 1);
  ChoosePath(r.z, 1);
  EXPECT_TRUE(r.Out().empty());
  EXPECT_EQ(r.z.sched.PathForPacket, " VIA WIDE");
}

TEST(ChoosePath, AnAlternateTakesItsShareAndEachChangeWaitsForThePreviousPacket) {
  TxRig r;
  r.z.sched.AltNames[1] = "W3";
  r.z.sched.AltPercent[1] = 30;
  int alternates = 0;
  for (int i = 0; i < 1000; ++i) {
    ChoosePath(r.z, 1);
    alternates += r.z.tnc.PathInTNC == " VIA WIDE3-3";
  }
  // At 30 percent, 300 of 1000 draws are expected with a standard deviation of about 14.5, so
  // these limits lie more than three deviations away.
  EXPECT_GT(alternates, 250);
  EXPECT_LT(alternates, 350);
  EXPECT_NE(r.Out().find("UN ZRP830 VIA WIDE3-3"), std::string::npos);

  r.z.tnc.PathInTNC = " VIA WIDE";
  // A share of 100 forces a path change on the next call. With a packet sent just now, the change
  // has to wait, or that packet could still leave by the new path.
  r.z.sched.AltPercent[1] = 100;
  r.z.tnc.LastTxTime = r.Now();
  const double sent = r.Now();
  r.Forget();
  ChoosePath(r.z, 1);
  ASSERT_FALSE(r.platform.channel(1).written.empty());
  EXPECT_GT(r.platform.channel(1).written.front().first, 5);  // nothing written before 5 s had passed
  EXPECT_GT(r.Now(), sent + 5);
}

TEST(SelectNamedPath, NoSendsViaNoneAndUnknownNamesFail) {
  TxRig r;
  EXPECT_TRUE(SelectNamedPath(r.z, "NO"));
  EXPECT_NE(r.Out().find("UN ZRP830 VIA NONE"), std::string::npos);
  EXPECT_EQ(r.z.tnc.PathInTNC, " VIA NONE");
  EXPECT_FALSE(SelectNamedPath(r.z, "QQ"));
  EXPECT_FALSE(SelectNamedPath(r.z, ""));
  EXPECT_FALSE(SelectNamedPath(r.z, "*"));  // an empty entry is no name
}

TEST(EditPaths, SaveDeleteAlternatesAndANewDefault) {
  TxRig r;
  SchedState& s = r.z.sched;
  std::string key;
  r.Keys("S\rW2 VIA WIDE2-2\r");
  EditPaths(r.z, key);
  EXPECT_EQ(s.NamedPaths[4], "W2 VIA WIDE2-2");  // the last empty entry
  r.Keys("S\rW2 VIA WIDE2-1\r");
  EditPaths(r.z, key);
  EXPECT_EQ(s.NamedPaths[4], "W2 VIA WIDE2-1");  // same name: replaced
  // Names and shares alternate until an empty name ends the list. The 80 is cut to 50, the 10 is
  // kept, and entry 0, the default path, gets the rest: 100 - 50 - 10 = 40.
  r.Keys("A\rW3\r80\rW2\r10\r\r");
  EditPaths(r.z, key);
  EXPECT_EQ(s.AltNames[1], "W3");
  EXPECT_EQ(s.AltPercent[1], 50);
  EXPECT_EQ(s.AltNames[2], "W2");
  EXPECT_EQ(s.AltPercent[2], 10);
  EXPECT_EQ(s.AltNames[3], "");
  EXPECT_EQ(s.AltPercent[3], 0);
  EXPECT_EQ(Mid(r.z.io.screen().RowText(2), 3, 24), " DIGIPEATER PATHS SAVED ");
  EXPECT_EQ(Mid(r.z.io.screen().RowText(14), 1, 14), "W3 VIA WIDE3-3");
  EXPECT_EQ(RTrim(Mid(r.z.io.screen().RowText(14), 59)), " 50");
  EXPECT_EQ(s.AltPercent[0], 40);
  r.Keys("D\rW2\r");
  EditPaths(r.z, key);
  EXPECT_EQ(s.NamedPaths[4], "*");
  // Text that is no command letter is taken as the name of a saved path and makes it the default.
  // An unknown name, as below, leaves the default alone.
  r.Keys("WW\r");
  EditPaths(r.z, key);
  EXPECT_EQ(r.z.set.UNPROTOpath, " VIA WIDE,WIDE");
  EXPECT_EQ(s.AltNames[0], "WW");
  r.Keys("QQ\r");
  EditPaths(r.z, key);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(r.z.ui.ScreenRows - 1)),
            "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");
  EXPECT_EQ(r.z.set.UNPROTOpath, " VIA WIDE,WIDE");
  r.Keys("E\r");
  EditPaths(r.z, key);
  EXPECT_EQ(key, "E");  // the caller goes on to the Unproto command
  EXPECT_EQ(r.z.set.UNPROTOpath, " VIA WIDE,WIDE");
}

TEST(SetUnproto, ReadsThePathBackFromTheTnc) {
  TxRig r;
  r.platform.channel(1).input = "UNPROTO ZRP830 VIA WIDE\r";
  bool answered = false;
  // The hook runs again and again while the program waits, so the flag keeps the reply to a single
  // copy. Replying only after the RELAY command shows that the new path is read back and not the
  // first answer.
  r.platform.onIdle = [&] {
    if (!answered && r.Out().find("UN ZRP830 VIA RELAY") != std::string::npos) {
      r.platform.channel(1).input += "UNPROTO ZRP830 VIA RELAY\r";
      answered = true;
    }
  };
  r.Keys("RELAY\r");
  SetUnproto(r.z);
  EXPECT_EQ(r.z.set.UNPROTOpath, " VIA RELAY");
  EXPECT_EQ(r.z.tnc.PathInTNC, " VIA RELAY");
  EXPECT_NE(r.Out().find("conv"), std::string::npos);
}

// Frames heard while the operator types the path are not the TNC's answer, and are not lost.
TEST(SetUnproto, FramesHeardMeanwhileAreNotTheAnswer) {
  TxRig r;
  r.z.tnc.TNCbuffer = "W1A>ZORP:one\rEH?\r";
  r.platform.channel(1).input = "W1B>ZORP:two\rUNPROTO ZRP830 VIA WIDE\rW1C>ZORP:three\r";
  bool answered = false;
  r.platform.onIdle = [&] {
    const std::string all = r.Out();
    // First and last match differ only when the bare query has been written twice, so the second
    // reply arrives after the second query. The EH? left in the buffer must vanish, while the four
    // frames stay in the order they were heard.
    if (!answered && all.find("UN \r") != all.rfind("UN \r")) {
      r.platform.channel(1).input += "W1D>ZORP:four\rUNPROTO ZRP830 VIA WIDE\r";
      answered = true;
    }
  };
  r.Keys("\r");
  SetUnproto(r.z);
  EXPECT_EQ(r.z.set.UNPROTOpath, " VIA WIDE");
  EXPECT_TRUE(r.z.tnc.TNCbuffer.starts_with("W1A>ZORP:one\rW1B>ZORP:two\rW1C>ZORP:three\rW1D>ZORP:four\r"))
      << r.z.tnc.TNCbuffer;
}

TEST(SetUnproto, NoneLeavesNoDigipeaters) {
  TxRig r;
  r.platform.channel(1).input = "UNPROTO ZRP830 VIA WIDE\r";
  r.Keys("NONE\r");
  SetUnproto(r.z);
  const std::string all = r.Out();
  // NONE is sent as a command without VIA. The only scripted reply names WIDE, so the empty path
  // cannot come from the TNC's answer.
  EXPECT_NE(all.find("UN ZRP830\r"), std::string::npos);
  EXPECT_EQ(r.z.set.UNPROTOpath, "");
}

TEST(BandChangePath, RelayOnVhfNoneOnHf) {
  TxRig r;
  r.z.set.UNPROTOpath = "";
  BandChangePath(r.z);
  EXPECT_EQ(r.z.set.UNPROTOpath, " VIA RELAY");
  r.z.set.HFband = -1;
  BandChangePath(r.z);
  EXPECT_EQ(r.z.set.UNPROTOpath, "");
}

}  // namespace
}  // namespace zorp
