#include "storage/setup_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "base/station_table.h"
#include "base/text.h"
#include "storage/setup_answers.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::Reply;
using test::SetupAnswers;
using test::StorageRig;

// Runs one menu path: the keys (one per menu level), then the answers to the questions it asks.
std::string RunMenu(StorageRig& r, bool setup, const std::string& keys, std::vector<Reply> replies = {}) {
  for (char k : keys) r.rig.platform.PushKey(std::string(1, k));
  SetupAnswers answers(r.rig, std::move(replies));
  return setup ? SetupMenu(r.rig.z) : ControlsMenu(r.rig.z);
}

TEST(SetupMenu, TogglesAndValues) {
  // A row per case as the menus are walked: clang-format would put each of its fields on a line.
  // clang-format off
  const struct {
    const char* name;
    bool setup;
    const char* keys;
    std::vector<Reply> replies;
    std::function<void(Zorp&)> before;
    std::function<bool(Zorp&)> check;
  } cases[] = {
      {"DF-DFSP on", true, "DD", {}, [](Zorp&) {}, [](Zorp& z) { return z.set.DfPortMode == 55; }},
      {"DF-dfJr off again", true, "DJ", {}, [](Zorp& z) { z.set.DfPortMode = 55; },
       [](Zorp& z) { return z.set.DfPortMode == 0; }},
      {"DF-MAGvar whole degrees", true, "DM", {{"magnetic variation", "-14.7"}}, [](Zorp&) {},
       [](Zorp& z) { return z.set.MagVariation == -15; }},
      {"Formats-Space off turns Autospace off", true, "FS", {},
       [](Zorp& z) { z.set.SpaceMode = -1; z.set.Autospace = -1; },
       [](Zorp& z) { return z.set.SpaceMode == 0 && z.set.Autospace == 0; }},
      {"Formats-NORMAL", true, "FN", {}, [](Zorp& z) { z.rx.MeteorScatter = true; z.set.PathLimit = 4; },
       [](Zorp& z) { return !z.rx.MeteorScatter && z.set.PathLimit == 27; }},
      {"GPS-Modes-HSP", true, "GMH", {}, [](Zorp& z) { z.gps.GpsOff = true; },
       [](Zorp& z) {
         return z.set.HSPmode == -1 && z.set.GpsSource == -1 && z.set.DevicePeriod == 180 && !z.gps.GpsOff;
       }},
      {"GPS-Modes-My$ twice", true, "GMM", {}, [](Zorp& z) { z.set.GpsSource = 99; },
       [](Zorp& z) { return z.set.GpsSource == 0; }},
      {"Modes-Master while RivOzi", true, "MM", {}, [](Zorp& z) { z.set.NetMode = -1; },
       [](Zorp& z) { return z.set.NetMode == -1; }},
      {"Modes-Special turns the ZORP-only filter on", true, "MS", {}, [](Zorp& z) { z.set.OtherBcnsFilter = 0; },
       [](Zorp& z) { return z.set.SpecialMode == -1 && z.set.OtherBcnsFilter == -1; }},
      {"Modes-Master", true, "MM", {}, [](Zorp&) {}, [](Zorp& z) { return z.set.NetMode == 1; }},
      {"Modes-OutNEWgga needs the device", true, "MO", {}, [](Zorp&) {},
       [](Zorp& z) { return z.set.OutNewGga == 0; }},
      {"Other-DailySave", true, "OD", {}, [](Zorp&) {}, [](Zorp& z) { return z.set.DailySave == -1; }},
      {"Other-Table rows shrinks the table to the newest", true, "OT", {{"Station table rows", "4"}},
       [](Zorp& z) {
         for (const char* call : {"K1A      ", "K1B      ", "K1C      ", "K1D      ", "K1E      "}) AddStation(z, call);
       },
       [](Zorp& z) {
         return z.set.StationRows == 4 && z.stn.Capacity() == 4 && z.stn.StnCount == 3 &&
                Left(z.stn.Line(1), 9) == "K1C      " && Left(z.stn.Line(3), 9) == "K1E      ";
       }},
      {"Other-Table rows held to the largest", true, "OT", {{"Station table rows", "250000"}}, [](Zorp&) {},
       [](Zorp& z) { return z.set.StationRows == 100000 && z.stn.Capacity() == 100000; }},
      {"Other-Zone typed stays", true, "OZ", {{"new time zone", "-7"}}, [](Zorp& z) { z.set.FollowSystemZone = -1; },
       [](Zorp& z) { return z.set.TimeZone == -7 && z.set.FollowSystemZone == 0; }},
      {"Other-Zone S follows the system", true, "OZ", {{"new time zone", "s"}}, [](Zorp& z) { z.set.TimeZone = -7; },
       [](Zorp& z) { return z.set.TimeZone == 0 && z.set.FollowSystemZone == -1; }},
      {"Other-Redraw asks the period", true, "OR", {{"Re-draw period", "45"}}, [](Zorp&) {},
       [](Zorp& z) { return z.set.RedrawOn == -1 && z.set.RedrawPeriod == 45; }},
      {"Other-Game resets the moves", true, "OG", {}, [](Zorp& z) { z.rx.MyMove = 3; },
       [](Zorp& z) { return z.rx.GameMode && z.rx.MyMove == 0; }},
      {"Bands-HF drops a RELAY path", false, "BH", {}, [](Zorp& z) { z.set.UNPROTOpath = " VIA RELAY,WIDE"; },
       [](Zorp& z) { return z.set.HFband == -1 && z.set.UNPROTOpath.empty(); }},
      {"Bands-VHF gives an empty path RELAY", false, "BV", {}, [](Zorp& z) { z.set.UNPROTOpath = ""; },
       [](Zorp& z) { return z.set.HFband == 0 && z.set.UNPROTOpath == " VIA RELAY"; }},
      {"Filters-Limit out of range is refused", false, "FL", {{"LIMIT Digi Path length", "70"}}, [](Zorp&) {},
       [](Zorp& z) { return z.set.PathLimit == 27; }},
      {"Filters-Fade", false, "FF", {{"Fade time", "30"}}, [](Zorp&) {}, [](Zorp& z) { return z.maps.FadeMinutes == 30; }},
      {"Log", false, "L", {}, [](Zorp&) {}, [](Zorp& z) { return z.set.LogOn == -1; }},
      {"Xmt off clears the remote switch-off", false, "X", {}, [](Zorp& z) {
         z.set.TncPortOn = -1;  // without a TNC port the status line keeps transmitting off anyway
         z.loop.MinimizeTime = 50;
       },
       [](Zorp& z) { return !z.loop.TransmitEnabled && z.loop.MinimizeTime == 0; }},
      {"Cw speed", false, "CS", {{"Speed in WPM", "13"}}, [](Zorp&) {}, [](Zorp& z) { return z.set.CwSpeed == 13; }},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    c.before(r.rig.z);
    for (char k : std::string(c.keys)) r.rig.platform.PushKey(std::string(1, k));
    SetupAnswers answers(r.rig, c.replies);
    const std::string result = c.setup ? SetupMenu(r.rig.z) : ControlsMenu(r.rig.z);
    EXPECT_TRUE(c.check(r.rig.z));
    EXPECT_EQ(result, c.setup ? std::string("DoPos") : std::string(1, c.keys[0]));
  }
}

TEST(SetupMenu, CommPortsByNameReopenTheirPorts) {
  StorageRig r;
  Zorp& z = r.rig.z;
  z.set.TncPortOn = 0;
  EXPECT_EQ(RunMenu(r, true, "CT", {{"TNC port", "tcp:127.0.0.1:8001"}}), "DoPos");
  EXPECT_EQ(z.set.TNCport, "tcp:127.0.0.1:8001");
  EXPECT_EQ(z.set.TncPortOn, -1);
  ASSERT_TRUE(z.tnc.Port1);
  EXPECT_EQ(r.rig.platform.channel(1).name, "tcp:127.0.0.1:8001");
  ASSERT_FALSE(r.rig.platform.channel(1).written.empty());  // the TNC was set up on it
  EXPECT_EQ(r.rig.platform.channel(1).written.back().second, "\r");

  // The device port may not be the TNC's device; a free one is taken.
  z.set.GpsDevice = -1;
  RunMenu(r, true, "CD", {{"Device port", "TCP:127.0.0.1:8001"}});
  EXPECT_EQ(z.set.DevicePort, "NONE");
  RunMenu(r, true, "CD", {{"Device port", "/dev/ttyACM0"}});
  EXPECT_EQ(z.set.DevicePort, "/dev/ttyACM0");
  EXPECT_TRUE(z.tnc.Port2);

  // What COM1: to COM4: stand for; an answer that names no device keeps the old one.
  RunMenu(r, true, "CC",
          {{"COM1: stands for", "/dev/ttyUSB3"},
           {"COM2: stands for", ""},
           {"COM3: stands for", "COM1"},
           {"COM4: stands for", "pty"}});
  EXPECT_EQ(z.set.Com1Device, "/dev/ttyUSB3");
  EXPECT_EQ(z.set.Com2Device, "/dev/ttyS1");
  EXPECT_EQ(z.set.Com3Device, "/dev/ttyUSB0");
  EXPECT_EQ(z.set.Com4Device, "pty");

  RunMenu(r, true, "CT", {{"TNC port", "n"}});
  EXPECT_EQ(z.set.TNCport, "NONE");
  EXPECT_EQ(z.set.TncPortOn, 0);
  EXPECT_FALSE(z.tnc.Port1);
}

// The KISS parameters take 0-255 or "-" for not set, anything else keeps them; a KISS port in use
// opens again so that the TNC gets them. A feed's login is kept as typed, "-" takes it away.
TEST(SetupMenu, KissAndFeedSettings) {
  StorageRig r;
  Zorp& z = r.rig.z;
  z.set.TncPortOn = -1;
  z.set.TNCport = "kiss:tcp:127.0.0.1:8001";
  z.set.KissTxTail = "5";
  RunMenu(r, true, "CK",
          {{"KISS TXDELAY", "30"},
           {"KISS persistence", "300"},
           {"KISS slot time", "x"},
           {"KISS TXtail", "-"},
           {"Digipeat", "y"}});
  EXPECT_EQ(z.set.KissTxDelay, "30");
  EXPECT_EQ(z.set.KissPersist, "");
  EXPECT_EQ(z.set.KissSlotTime, "");
  EXPECT_EQ(z.set.KissTxTail, "");
  EXPECT_EQ(z.set.KissDigipeat, -1);
  EXPECT_EQ(r.rig.platform.channel(1).name, "kiss:tcp:127.0.0.1:8001");
  RunMenu(
      r, true, "CK",
      {{"KISS TXDELAY", ""}, {"KISS persistence", ""}, {"KISS slot time", ""}, {"KISS TXtail", ""}, {"Digipeat", "n"}});
  EXPECT_EQ(z.set.KissTxDelay, "30");
  EXPECT_EQ(z.set.KissDigipeat, 0);

  RunMenu(r, true, "CN", {{"Feed login", "LOGIN {MYCALL} 11223"}, {"Transmit over the feed", "y"}});
  EXPECT_EQ(z.set.NetLogin, "LOGIN {MYCALL} 11223");
  EXPECT_EQ(z.set.NetTransmit, -1);
  RunMenu(r, true, "CN", {{"Feed login", ""}, {"Transmit over the feed", ""}});
  EXPECT_EQ(z.set.NetLogin, "LOGIN {MYCALL} 11223");
  EXPECT_EQ(z.set.NetTransmit, -1);
  RunMenu(r, true, "CN", {{"Feed login", "-"}, {"Transmit over the feed", "n"}});
  EXPECT_EQ(z.set.NetLogin, "");
  EXPECT_EQ(z.set.NetTransmit, 0);
}

// SETUP-Logs takes the room the logs may take in whole MB; no answer or no number keeps it.
TEST(SetupMenu, LogSpace) {
  StorageRig r;
  Zorp& z = r.rig.z;
  EXPECT_EQ(z.set.LogSpace, 256);
  for (const auto& [typed, want] : {std::pair<const char*, double>{"64.5", 64}, {"", 64}, {"x", 64}, {"0", 0}}) {
    RunMenu(r, true, "L", {{"MB the logs", typed}});
    EXPECT_EQ(z.set.LogSpace, want) << typed;
  }
}

// Which choices set the TNC up again, with which destination, and whether the INIT file goes too:
// only SETUP-TNC sends it (after asking for its name); the rest run the short set-up, and a format
// that leaves the destination as it is does not disturb the TNC at all.
TEST(SetupMenu, TncSetUpAfterAChoice) {
  // A row per case as the menus are walked: clang-format would put each of its fields on a line.
  // clang-format off
  const struct {
    const char* name;
    bool setup;
    const char* keys;
    std::vector<Reply> replies;
    std::function<void(Zorp&)> before;
    bool initialised;
    const char* uncmd;
    bool initFile;
  } cases[] = {
      {"Formats-Space", true, "FS", {}, [](Zorp&) {}, true, "UN FN42GM", false},
      {"Formats-Grid", true, "FG", {}, [](Zorp&) {}, true, "UN FN42GM", false},
      {"Formats-NORMAL after Space", true, "FN", {}, [](Zorp& z) { z.set.SpaceMode = -1; z.tnc.UNcmd = "UN FN42GM"; },
       true, "UN ZRP830", false},
      {"Formats-Compressed keeps the destination", true, "FC", {}, [](Zorp&) {}, false, "UN ZRP830", false},
      {"Other-Game", true, "OG", {}, [](Zorp&) {}, true, "UN GAME", false},
      {"Modes-altNet", true, "MN", {{"AltNet TO address", "n0anet"}}, [](Zorp&) {}, true, "UN N0ANET", false},
      {"Modes-Special", true, "MS", {}, [](Zorp&) {}, true, "UN SPCL", false},
      {"Bands-HF drops a RELAY path", false, "BH", {}, [](Zorp& z) { z.set.UNPROTOpath = " VIA RELAY,WIDE"; },
       true, "UN ZRP830", false},
      {"Bands-HF keeps any other path", false, "BH", {}, [](Zorp&) {}, false, "UN ZRP830", false},
      {"TNC asks for the INIT file", true, "T", {{"Enter INIT file", ""}}, [](Zorp&) {}, true, "UN ZRP830", true},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    Zorp& z = r.rig.z;
    c.before(z);
    for (char k : std::string(c.keys)) r.rig.platform.PushKey(std::string(1, k));
    SetupAnswers answers(r.rig, c.replies);
    if (c.setup) SetupMenu(z);
    else ControlsMenu(z);
    EXPECT_EQ(z.tnc.LastTxTime != 0, c.initialised);
    EXPECT_EQ(z.tnc.UNcmd, c.uncmd);
    const auto& opened = r.files->opened;
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "SYSTEM\\InitTAPR.TNC"), c.initFile ? 1 : 0);
    EXPECT_EQ(r.rig.platform.KeysWaiting(), 0u);  // every answer went to its question
  }
}

TEST(SetupMenu, SaveAndPeriodsAndNothing) {
  StorageRig r;
  EXPECT_EQ(RunMenu(r, true, "S"), "SAVE");
  EXPECT_EQ(RunMenu(r, true, "P", {{"screen refresh period", ""}, {"transmit period", "5"}}), "DoPos");
  EXPECT_EQ(r.rig.z.set.DevicePeriod, 10);
  EXPECT_EQ(RunMenu(r, true, "Q"), "");
  EXPECT_EQ(RunMenu(r, false, "Q"), "");
}

}  // namespace
}  // namespace zorp
