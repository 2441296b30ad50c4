/*
 * Checks how a TNC is set up, refreshed and handed back, by comparing the commands written to a
 * scripted channel. InitTNC sends a command file and then its own commands, starting with the one
 * BuildUNcmd makes. OpenPorts opens the configured ports and runs that set-up, RefreshTNC re-arms
 * a TNC already in use, and RestoreTNC sends the closing commands. The table tests build a new
 * TxRig for each row, because settings and written text stay in the rig.
 */
#include <gtest/gtest.h>

#include "link/tnc_kinds.h"
#include "transmit/tnc.h"
#include "transmit/tnc_port.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;
using Lines = std::vector<std::string>;

TEST(InitTNC, SendsTheKindsFileWithoutCommentsThenItsOwnCommands) {
  TxRig r;
  r.NoPathYet();
  // The content is keyed in upper case, while opened records the name just as it was asked for.
  r.files->content["SYSTEM\\INITTAPR.TNC"] = "* a comment\r\nECHO OFF\r\n*MONITOR OFF\r\nMONITOR ON\r\n";
  r.platform.virtualClock().Advance(10);
  InitTNC(r.z, 1);
  EXPECT_EQ(r.files->opened, Lines{"SYSTEM\\InitTAPR.TNC"});
  // The literal is cut after the Ctrl-C bytes because a hex escape takes in every hex digit that
  // follows, and the E and C of ECHO are hex digits.
  EXPECT_EQ(r.Out(),
            "\x03\x03\x03"
            "ECHO OFF\rMONITOR ON\rUN ZRP830\rMYCALL N0CALL\rMYA RELAY\rconv\r");
  EXPECT_EQ(r.Out().find('\n'), std::string::npos);
  // The three Ctrl-C are followed by the long pause before the first command line.
  ASSERT_GE(r.tnc().written.size(), 2u);
  EXPECT_NEAR(r.tnc().written[1].first - r.tnc().written[0].first, 1.1, 0.02);
  // The bottom row keeps the last line taken from the file; the commands InitTNC adds itself do
  // not replace it.
  EXPECT_EQ(r.Row(r.z.ui.ScreenRows), "MONITOR ON");
  EXPECT_EQ(r.TopSlot(), "");
  // Set-up leaves LastTxTime 3.5 s in the past rather than at the present reading.
  EXPECT_NEAR(r.z.tnc.LastTxTime, r.z.io.clock().Timer() - 3.5, 0.01);
}

// The second argument picks the file: 0 sends none, 1 takes the one for the TNC kind, and a value
// above 99 asks the operator first.
TEST(InitTNC, FileModes) {
  {  // 0: no file at all
    TxRig r;
    r.NoPathYet();
    InitTNC(r.z, 0);
    EXPECT_TRUE(r.files->opened.empty());
    EXPECT_EQ(r.Lines(), (Lines{"\x03\x03\x03UN ZRP830", "MYCALL N0CALL", "MYA RELAY", "conv"}));
  }
  {  // the file of the TNC kind
    TxRig r;
    r.z.set.TNCtype = 3;
    r.files->content["SYSTEM\\INITKAN.TNC"] = "INTFACE TERMINAL\r\n";
    InitTNC(r.z, 1);
    EXPECT_EQ(r.files->opened, Lines{"SYSTEM\\InitKAN.TNC"});
    EXPECT_EQ(r.Lines()[0], "\x03\x03\x03INTFACE TERMINAL");
  }
  // No content is supplied here, so each file is missing; opened still shows which name was tried.
  for (const TncKind& kind : TncKinds()) {
    if (kind.form == PortKind::None) continue;
    TxRig r;  // the emulated TNC's kinds have files of their own
    r.z.set.TNCtype = kind.code;
    InitTNC(r.z, 1);
    EXPECT_EQ(r.files->opened, Lines{"SYSTEM\\Init" + std::string(kind.initSuffix) + ".TNC"}) << kind.name;
  }
  {  // above 99: asked for, and a typed name replaces it
    TxRig r;
    r.files->content["SYSTEM\\MINE.TNC"] = "MINE ON\r\n";
    // The answer is queued before the call, because InitTNC asks for the name and reads it before
    // it returns.
    r.Keys("system\\mine.tnc\r");
    InitTNC(r.z, 999);
    EXPECT_EQ(r.files->opened, Lines{"system\\mine.tnc"});
    EXPECT_EQ(r.Lines()[0], "\x03\x03\x03MINE ON");
  }
  {  // asked for, and Enter keeps the kind's file
    TxRig r;
    r.z.set.TNCtype = -1;
    r.files->content["SYSTEM\\INITAEA.TNC"] = "";
    r.Keys("\r");
    InitTNC(r.z, 999);
    EXPECT_EQ(r.files->opened, Lines{"SYSTEM\\InitAEA.TNC"});
  }
}

// A missing file costs only its own lines: the output is the same as with mode 0, and FileMissing
// keeps the error number.
TEST(InitTNC, MissingFileIsNotedAndTheSetUpGoesOn) {
  TxRig r;
  r.NoPathYet();
  InitTNC(r.z, 1);
  EXPECT_EQ(r.z.trap.FileMissing, 53);
  EXPECT_EQ(r.Lines(), (Lines{"\x03\x03\x03UN ZRP830", "MYCALL N0CALL", "MYA RELAY", "conv"}));
}

TEST(InitTNC, NothingAtAllInRivOziMode) {
  TxRig r;
  r.z.set.NetMode = -1;
  InitTNC(r.z, 1);
  EXPECT_EQ(r.Out(), "");
  EXPECT_TRUE(r.files->opened.empty());
  // No time has passed either, so the pauses of the set-up are skipped along with its commands.
  EXPECT_EQ(r.Elapsed(), 0);
}

TEST(InitTNC, BandPortAndKindCommands) {
  // Each row gives what comes after MYCALL, in order. For VHF with dual 1 and type -1 that is the
  // port prefix |A, the two speed lines of type -1, then MYA ECHO/RELAY because dual is not 0.
  // With dual 2 the speed lines drop out. HF adds MAX 1 and AX25 off.
  const struct {
    bool hf;
    double dual, type;
    bool meteor;
    Lines between;  // the lines between MYCALL and conv
  } cases[] = {
      {false, 0, 0, false, {"MYA RELAY"}},
      {false, 0, -1, false, {"HBAUD 1200", "VHF on", "MYA RELAY"}},
      {false, 1, -1, false, {"|A", "HBAUD 1200", "VHF on", "MYA ECHO/RELAY"}},
      {false, 2, -1, false, {"|A", "MYA ECHO/RELAY"}},
      {true, 0, 0, false, {"MAX 1", "AX25 off", "MYA ECHO"}},
      {true, 0, -1, false, {"HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO"}},
      {true, 1, -1, false, {"~a", "HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO/RELAY"}},
      {true, 2, -1, false, {"|0", "MAX 1", "AX25 off", "MYA ECHO/RELAY"}},
      {false, 0, 8, true, {"FULL ON", "MYA RELAY"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("hf " + std::to_string(c.hf) + " dual " + std::to_string(c.dual) + " type " + std::to_string(c.type));
    TxRig r;
    r.z.set.HFband = c.hf ? -1 : 0;
    r.z.set.DualPort = c.dual;
    r.z.set.TNCtype = c.type;
    r.z.rx.MeteorScatter = c.meteor;
    InitTNC(r.z, 0);
    Lines lines = r.Lines();
    // The range below skips two lines in front and one at the end, so fewer than three lines would
    // make its iterators cross.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "MYCALL N0CALL");
    EXPECT_EQ(lines.back(), "conv");
    EXPECT_EQ(Lines(lines.begin() + 2, lines.end() - 1), c.between);
  }
}

// The settings pile up on one rig, so each new result shows that the latest setting beats those
// still switched on before it.
TEST(BuildUNcmd, LaterRulesOverrideEarlierOnes) {
  TxRig r;
  // The position gives the locator expected below. 71.5 W is 108.5 degrees from the date line:
  // field F, square 4, subsquare G. 42.5 N is 132.5 degrees from the south pole: N, 2, M.
  // Interleaved, that reads FN42GM.
  SetMid(r.z.stn.Line(0), 19, "4230.00N/07130.00W");
  EXPECT_EQ(BuildUNcmd(r.z), "UN ZRP830");
  r.z.set.SpecialMode = -1;
  EXPECT_EQ(BuildUNcmd(r.z), "UN SPCL");
  r.z.set.AltNetTo = "NETX";
  EXPECT_EQ(BuildUNcmd(r.z), "UN NETX");
  r.z.set.SpaceMode = -1;
  EXPECT_EQ(BuildUNcmd(r.z), "UN FN42GM");
  // SpaceMode goes off so that GridFmt, and after it MeteorScatter, is seen to bring the locator
  // by itself; otherwise NETX would return.
  r.z.set.SpaceMode = 0;
  r.z.sched.GridFmt = true;
  EXPECT_EQ(BuildUNcmd(r.z), "UN FN42GM");
  r.z.sched.GridFmt = false;
  r.z.rx.MeteorScatter = true;
  EXPECT_EQ(BuildUNcmd(r.z), "UN FN42GM");
  r.z.rx.GameMode = true;
  EXPECT_EQ(BuildUNcmd(r.z), "UN GAME");
  // Set-up takes the command it builds.
  InitTNC(r.z, 0);
  EXPECT_EQ(r.z.tnc.UNcmd, "UN GAME");
}

// Longitude counts west as positive, against the usual sign. For the first point, 180 - 72.727 =
// 107.273 gives F (5 x 20), 3 (3 x 2) and P (1.273 x 12 = 15).
TEST(MaidenheadLocator, FieldSquareAndSubsquare) {
  EXPECT_EQ(MaidenheadLocator(41.714775, 72.727260), "FN31PR");  // Newington, Connecticut
  EXPECT_EQ(MaidenheadLocator(-33.8688, -151.2093), "QF56OD");   // Sydney (east is negative)
  EXPECT_EQ(MaidenheadLocator(0, 0), "JJ00AA");
  EXPECT_EQ(MaidenheadLocator(89.99, -179.99), "RR99XX");
  // Latitude 90 would need field (90 + 90) / 10 = 18, one past R, so the limit itself yields an
  // empty text, as does longitude 180.
  EXPECT_EQ(MaidenheadLocator(90, 0), "");
  EXPECT_EQ(MaidenheadLocator(0, 180), "");
}

TEST(RefreshTNC, AnsweringTncIsReArmed) {
  TxRig r;
  r.tnc().input = "\ncmd:\r";
  r.z.set.UNPROTOpath = " VIA WIDE2-2";
  RefreshTNC(r.z);
  // MYCALL follows the Ctrl-C with no carriage return between them, since the waiting prompt was
  // found at the first try.
  EXPECT_EQ(r.Lines(), (Lines{"\x03MYCALL N0CALL", "D", "BT !4230.00N/07130.00W-ZORP QRT @221930z",
                              "UN ZRP830 VIA WIDE2-2", "conv"}));
  EXPECT_NE(r.TopSlot(), "TNC not responding");
  EXPECT_EQ(r.z.tnc.PathInTNC, " VIA WIDE2-2");
}

TEST(RefreshTNC, SilentTncGetsASecondTryAndANoticeAndIsReArmedAnyway) {
  TxRig r;
  RefreshTNC(r.z);
  const Lines lines = r.Pieces();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\x03");
  EXPECT_EQ(lines[1], "");  // the second carriage return of the retry
  EXPECT_EQ(lines[2], "MYCALL N0CALL");
  EXPECT_EQ(lines.back(), "conv");
  EXPECT_EQ(r.TopSlot(), "TNC not responding");
  // The path counts as loaded even though the TNC never answered, because the UN command was sent
  // all the same.
  EXPECT_EQ(r.z.tnc.PathInTNC, " VIA WIDE");
}

TEST(OpenPorts, OpensWhatIsConfiguredAndSetsTheFirstTimers) {
  TxRig r;
  r.z.tnc.Port1.reset();
  // The two ports need separate channels, or the device's traffic would mix with the TNC's.
  r.platform.channelOf = [](std::string_view name) { return name == "COM2:" ? 2 : 1; };
  r.z.set.WxDevice = -1;
  r.z.set.DevicePort = "COM2:";
  OpenPorts(r.z);
  ASSERT_TRUE(r.z.tnc.Port1);
  ASSERT_TRUE(r.z.tnc.Port2);
  EXPECT_EQ(r.platform.channel(2).name, "COM2:");
  EXPECT_EQ(r.Lines().back(), "conv");  // the TNC was set up
  // Read after OpenPorts returns: the timers start when the set-up is over, not before its pauses.
  const double now = r.z.io.clock().Timer();
  EXPECT_NEAR(r.z.sched.StatusDue, now + 8, 0.01);
  EXPECT_NEAR(r.z.sched.PosDue, now + 2, 0.01);
  // With a period of 30 s, a last return 25 s ago makes the first GPS turn due in 5 s.
  EXPECT_NEAR(r.z.tnc.HspReturn, now - 30 + 5, 0.01);
}

TEST(OpenPorts, NoPortsWhenNoneAreWanted) {
  for (const char* name : {"NONE", ""}) {
    TxRig r;
    r.z.tnc.Port1.reset();
    r.z.set.TNCport = name;
    OpenPorts(r.z);
    EXPECT_FALSE(r.z.tnc.Port1);
    EXPECT_FALSE(r.z.tnc.Port2);
  }
  TxRig off;
  off.z.tnc.Port1.reset();
  const int opens = off.tnc().opens;
  off.z.set.TncPortOn = 0;
  off.z.set.GpsDevice = -1;
  off.z.set.HSPmode = -1;  // the GPS shares the (unused) TNC port: no device port either
  OpenPorts(off.z);
  EXPECT_FALSE(off.z.tnc.Port1);
  EXPECT_FALSE(off.z.tnc.Port2);
  EXPECT_EQ(off.tnc().opens, opens);
}

TEST(OpenPorts, SharedPortStartsOnTheTnc) {
  TxRig r;
  r.z.tnc.Port1.reset();
  r.z.set.HSPmode = -1;
  OpenPorts(r.z);
  EXPECT_TRUE(r.tnc().dtr);
  EXPECT_TRUE(r.tnc().rts);
  EXPECT_FALSE(r.z.tnc.HspOnGps);
}

TEST(OpenPorts, SharedPortCountsAsOnTheTncJustAfterMidnight) {
  LocalTime early = test::TestStart();
  early.hour = 0;
  early.minute = 0;
  early.second = 10;
  // The plain Rig is used because it takes a starting time, here 00:00:10.
  test::Rig r(early);
  r.z.set.TncPortOn = -1;
  r.z.set.TNCport = "COM1:";
  r.z.set.HSPmode = -1;
  OpenPorts(r.z);
  // The first switch to the GPS is due 5 s on, which puts the last return before midnight.
  EXPECT_LT(r.z.tnc.HspReturn, 0);
  // HspStart must not be later than HspReturn even when that is negative, or the port would seem
  // to be with the GPS.
  EXPECT_LE(r.z.tnc.HspStart, r.z.tnc.HspReturn);
}

TEST(OpenPorts, TncPortThatCannotOpenIsTriedAgainAndSetUpWhenItComes) {
  TxRig r;
  r.z.tnc.Port1.reset();
  const int opens = r.tnc().opens;
  // One attempt fails and the next succeeds without the flag being cleared here. The failed one is
  // not counted, hence opens + 1 below.
  r.tnc().failOpen = true;
  OpenPorts(r.z);
  ASSERT_TRUE(r.z.tnc.Port1);
  EXPECT_FALSE(r.z.tnc.Port1->Alive());
  EXPECT_EQ(r.TopSlot(), "TNC port not open");
  EXPECT_TRUE(r.z.tnc.InitDue);
  EXPECT_EQ(r.Out(), "");

  r.platform.virtualClock().Advance(HeldPort::RetrySeconds + 1);
  // Asking for waiting bytes is what triggers the retry, and the set-up that was due runs inside
  // that same call.
  EXPECT_EQ(r.z.tnc.Port1->Waiting(), 0);
  EXPECT_TRUE(r.z.tnc.Port1->Alive());
  EXPECT_EQ(r.tnc().opens, opens + 1);
  EXPECT_FALSE(r.z.tnc.InitDue);
  EXPECT_EQ(r.Lines().back(), "conv");
}

// The operator types minutes, and the command carries six times that: 10 becomes 60, and Enter
// keeps 30, sent as 180. With type 3 or dual 1 the minutes go out unchanged. A negative answer
// becomes 0, and X does not ask.
TEST(RestoreTNC, BeaconIntervalRestoreLinesAndLineFeeds) {
  const struct {
    char quitKey;
    const char* typed;
    double type, dual;
    const char* beacon;
  } cases[] = {
      {'X', "", 0, 0,
       "\x03"
       "B E 180 "},
      {'Q', "\r", 0, 0,
       "\x03"
       "B E 180 "},
      {'Q', "10\r", 0, 0,
       "\x03"
       "B E 60 "},
      {'Q', "0\r", 0, 0,
       "\x03"
       "B E 0 "},
      {'Q', "10\r", 3, 0,
       "\x03"
       "B E 10 "},
      {'X', "", 0, 1,
       "\x03"
       "B E 30 "},
      {'Q', "-5\r", 0, 0,
       "\x03"
       "B E 0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.quitKey) + " " + c.typed);
    TxRig r;
    r.z.set.TNCtype = c.type;
    r.z.set.DualPort = c.dual;
    r.files->content["SYSTEM\\RESTORE.TNC"] = "* mine\r\nECHO ON\r\nSCREENLN 80\r\n";
    auto file = r.files->Open("SYSTEM\\RESTORE.TNC", TextFile::Mode::Input);
    r.Keys(c.typed);
    // The caller opens the file and keeps ownership; RestoreTNC gets a bare pointer to read from.
    RestoreTNC(r.z, c.quitKey, file.get());
    EXPECT_EQ(r.Lines(), (Lines{c.beacon, "ECHO ON", "SCREENLN 80", "AUTOLF ON"}));
  }
}

TEST(RestoreTNC, ScreenHfGateAeaAndMissingFile) {
  TxRig r;
  r.z.set.HFband = -1;
  r.z.set.TNCtype = -1;
  r.z.set.UNPROTOpath = " VIA GATE";
  // With a null file the name for the notice on the screen comes from FileName.
  r.z.ui.FileName = "SYSTEM\\RESTORE.TNC";
  RestoreTNC(r.z, 'X', nullptr);
  // HF with GATE in the path adds a UN command with a plain RELAY path, and type -1 gets ALFD ON
  // in place of AUTOLF ON.
  EXPECT_EQ(r.Lines(), (Lines{"\x03"
                              "B E 180 ",
                              "UN ZORP VIA RELAY", "ALFD ON"}));
  EXPECT_EQ(r.Row(3), " ZORP will enable your TNC BText, with your position every 30 minutes (180)...");
  EXPECT_EQ(r.Row(5), "Wait while using RESTORE.TNC to restore TNC parameters...");
  EXPECT_EQ(r.Row(7), " ZORP  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF");
  EXPECT_EQ(r.Row(10), " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file.");
  EXPECT_EQ(r.Row(r.z.ui.ScreenRows - 4), " File SYSTEM\\RESTORE.TNC not found!...");
}

TEST(RestoreTNC, NothingIsSentWithoutATnc) {
  TxRig r;
  r.z.set.NetMode = -1;
  RestoreTNC(r.z, 'Q', nullptr);
  EXPECT_EQ(r.Out(), "");
  TxRig off;
  off.z.set.TncPortOn = 0;
  RestoreTNC(off.z, 'X', nullptr);
  EXPECT_EQ(off.Out(), "");
}

}  // namespace
}  // namespace zorp
