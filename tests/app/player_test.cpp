#include "app/player.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/linux_files.h"

namespace zorp {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as they are for exact comparison. A file that cannot be opened gives
// an empty string, not an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::pair<png_uint_32, png_uint_32> PngSize(const fs::path& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return {0, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::pair<png_uint_32, png_uint_32> size{0, 0};
  // libpng reports an error by jumping back to this point with a non-zero value. The reading is
  // then skipped, the size stays 0 by 0 and the clean-up below still runs.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    size = {png_get_image_width(png, info), png_get_image_height(png, info)};
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return size;
}

class PlayerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and different tests out of each other's
    // folders.
    root = fs::temp_directory_path() / ("zorp-player-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A reused process id could find files of an earlier run here, and an old dump would satisfy
    // the exists checks.
    fs::remove_all(root);
    fs::create_directories(root / "home");
  }
  void TearDown() override { fs::remove_all(root); }

  std::unique_ptr<Player> Make(const std::string& script) {
    ParsedScenario p = ParseScenario(script);
    EXPECT_TRUE(p.errors.empty());
    PlayerOptions o;
    o.dumpDir = (root / "dump").string();
    return std::make_unique<Player>(
        std::move(p.scenario), o,
        std::make_unique<LinuxFiles>((root / "home").string(),
                                     std::vector<std::string>{std::string(ZORP_TEST_DIR) + "/../data"}));
  }
  fs::path root;
};

TEST_F(PlayerRun, WritesEveryDumpFileWithVirtualTimes) {
  auto player = Make(
      "CLOCK 2026-12-22 14:30:00\n"
      "CALL N0CALL\n"
      "AT 3\n"
      "DUMP mid\n"
      "AT +1\n"
      "QUIT\n");
  // The TNC's set-up file, with nothing in it to send: start-up sends only its own set-up lines.
  fs::create_directories(root / "home" / "SYSTEM");
  std::ofstream(root / "home" / "SYSTEM" / "InitTAPR.TNC") << "* no commands\r\n";
  VirtualPlatform& vp = player->platform();
  Zorp& z = player->zorp();
  // The program's own tones and port output stand in for what later turns of the loop will do.
  bool done = false;
  auto deliver = vp.onIdle;
  vp.onIdle = [&] {
    if (!done && vp.clock().Elapsed() >= 2.5) {
      done = true;
      vp.speaker().Tone(800, 3);
      ASSERT_TRUE(z.tnc.Port1);
      z.tnc.Port1->Write("MYCALL N0CALL\r\x03");
    }
    deliver();
  };
  EXPECT_EQ(player->Run(), 0);

  const char* files[] = {"stations.txt", "paths.txt",  "hist.txt",     "beacons.txt",   "traffic.txt",
                         "msgin.txt",    "msgout.txt", "traflist.txt", "bulletins.txt", "tnc-out.txt",
                         "dev-out.txt",  "screen.txt", "screen.png",   "tones.txt",     "state.txt"};
  for (const char* dumpName : {"mid", "end"})
    for (const char* f : files) EXPECT_TRUE(fs::exists(root / "dump" / dumpName / f)) << dumpName << "/" << f;

  const fs::path end = root / "dump" / "end";
  EXPECT_EQ(Slurp(end / "tones.txt"), "T2.50 800 3\n");
  EXPECT_EQ(Slurp(end / "tnc-out.txt"),
            "T1.10 \\x03\\x03\\x03UN ZRP830\nT1.21 MYCALL N0CALL\nT1.32 MYA RELAY\nT1.42 conv\n"
            "T2.50 MYCALL N0CALL\nT2.50 \\x03\n");
  EXPECT_EQ(PngSize(end / "screen.png"), (std::pair<png_uint_32, png_uint_32>{640, 350}));

  const std::string stations = Slurp(end / "stations.txt");
  EXPECT_EQ(stations.substr(0, 9), "N0CALL   ");
  EXPECT_EQ(stations.size(), 81u);  // row 0 only, 80 characters and LF

  const std::string screen = Slurp(end / "screen.txt");
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25);
  // The ring oldest first: only start-up's time tick has been written, so it is the last of 40 rows.
  // It comes after the TNC's set-up, which takes the first second and a half.
  const std::string traf = Slurp(end / "traflist.txt");
  EXPECT_EQ(std::count(traf.begin(), traf.end(), '\n'), 40);
  EXPECT_EQ(traf.substr(0, 39), std::string(39, '\n'));
  EXPECT_EQ(traf.substr(39, 20), "TIME * TICK:14:30:01");

  const std::string state = Slurp(end / "state.txt");
  for (const char* line : {"StnCount=0\n", "Set.TncPortOn=-1\n", "Set.TNCport=COM1:\n", "Elapsed=4.00\n",
                           "Date=12-22-2026\n", "Time=14:30:04\n", "TncOpens=1\n"})
    EXPECT_NE(state.find(line), std::string::npos) << line;
  EXPECT_NE(Slurp(root / "dump" / "mid" / "state.txt").find("Elapsed=3.00\n"), std::string::npos);
}

TEST_F(PlayerRun, TheScriptsEndSettlesTwoSecondsAndFeedsPortsAndKeys) {
  // With a call the start behaves as if a configuration was read: no new-user set-up takes the keys.
  auto player = Make(
      "CALL N0CALL\n"
      "SET TNCport COM3:\n"
      "SET DevicePort COM4:\n"
      "SET GpsDevice -1\n"
      "AT 1\n"
      "TNC W1AW>ZORP:>hi\n"
      "DEV $GPGGA\n"
      "KEY F1\n"
      "TYPE ab\n");
  VirtualPlatform& vp = player->platform();
  // The interim loop neither reads keys into state nor opens the device port: look at the queue.
  std::vector<std::string> keys;
  auto deliver = vp.onIdle;
  vp.onIdle = [&] {
    deliver();
    while (vp.KeysWaiting()) keys.push_back(vp.keys().InKey());
  };
  EXPECT_EQ(player->Run(), 0);
  EXPECT_NEAR(vp.clock().Elapsed(), 3.0, 0.011);
  EXPECT_EQ(vp.channel(1).name, "COM3:");
  EXPECT_EQ(vp.channel(2).input, "$GPGGA\r");
  EXPECT_EQ(keys, (std::vector<std::string>{std::string("\0;", 2), "a", "b", "\r"}));
  EXPECT_TRUE(fs::exists(root / "dump" / "end" / "state.txt"));
}

TEST_F(PlayerRun, AScriptDumpNamedEndIsKeptAndTheCapEndsARunawayScript) {
  PlayerOptions capped;
  ParsedScenario p = ParseScenario("AT 1\nDUMP end\nAT 100000\nQUIT\n");
  capped.dumpDir = (root / "dump").string();
  capped.timeCap = 5;
  Player run(std::move(p.scenario), capped,
             std::make_unique<LinuxFiles>((root / "home").string(),
                                          std::vector<std::string>{std::string(ZORP_TEST_DIR) + "/../data"}));
  // Reaching the time cap returns 1, unlike the 0 of a script that runs to its end.
  EXPECT_EQ(run.Run(), 1);
  EXPECT_NEAR(run.platform().clock().Elapsed(), 5.0, 0.011);
  const std::string state = Slurp(root / "dump" / "end" / "state.txt");
  // A final dump written over the script's own would show about 5 seconds here instead of 1.
  EXPECT_NE(state.find("Elapsed=1.00\n"), std::string::npos);  // the script's own "end"
}

// ANSWER types at the question that names it whenever it comes (a line question takes the text and
// Enter), in any order of the script; an answer whose question never comes fails the run.
TEST_F(PlayerRun, AnswersGoToTheQuestionsTheyNameAndOneNeverAskedFailsTheRun) {
  {
    auto player = Make(
        "CALL N0CALL\nANSWER Enter INIT file = \nANSWER AltNet TO address = n0anet\n"
        "AT 10\nKEY Alt-S\nKEY M\nKEY N\nAT 12\nQUIT\n");
    EXPECT_EQ(player->Run(), 1);  // SETUP-TNC was never chosen: its INIT file was never asked
    EXPECT_EQ(player->zorp().set.AltNetTo, "N0ANET");
  }
  auto player = Make("CALL N0CALL\nANSWER AltNet TO address = n0anet\nAT 10\nKEY Alt-S\nKEY M\nKEY N\nAT 12\nQUIT\n");
  EXPECT_EQ(player->Run(), 0);
  EXPECT_EQ(player->zorp().set.AltNetTo, "N0ANET");
}

TEST_F(PlayerRun, TheProgramsOwnEndEndsTheRunWithADump) {
  auto player = Make("AT 50\nQUIT\n");
  VirtualPlatform& vp = player->platform();
  auto deliver = vp.onIdle;
  vp.onIdle = [&] {
    // The exception leaves through the idle callback, long before the QUIT at 50. Run has to catch
    // it, write the dump and still return 0.
    if (vp.clock().Elapsed() >= 2) throw ProgramEnd{true};
    deliver();
  };
  EXPECT_EQ(player->Run(), 0);
  EXPECT_NE(Slurp(root / "dump" / "end" / "state.txt").find("Elapsed=2.00\n"), std::string::npos);
}

TEST(PlayerOptions, ScriptSettingsWinOverThePlayersDefaults) {
  Scenario off;
  off.settings = {{"TncPortOn", "0"}};
  off.call = "K1ABC";
  StartOptions o = Player::OptionsFor(off, {});
  // The defaults come first and the script's settings last. TncPortOn stands once, with the
  // script's 0, and no default entry for the same name remains.
  EXPECT_EQ(o.Settings, (std::vector<std::pair<std::string, std::string>>{
                            {"TNCport", "COM1:"}, {"FollowSystemZone", "0"}, {"TncPortOn", "0"}}));
  // Without CALL the configuration file or the set-up names the ports.
  off.call.reset();
  o = Player::OptionsFor(off, {});
  EXPECT_EQ(o.Settings, (std::vector<std::pair<std::string, std::string>>{{"TncPortOn", "0"}}));
  Scenario wx;
  wx.settings = {{"WxDevice", "-1"}};
  wx.call = "K1ABC";
  o = Player::OptionsFor(wx, {});
  EXPECT_EQ(o.OwnCall, "K1ABC");
  EXPECT_EQ(o.Settings.back(), (std::pair<std::string, std::string>{"WxDevice", "-1"}));
  // Switching on WxDevice also brings a default DevicePort, since the script names none.
  EXPECT_NE(std::find(o.Settings.begin(), o.Settings.end(), std::pair<std::string, std::string>{"DevicePort", "COM2:"}),
            o.Settings.end());
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// A run of weeks keeps its records for the dumps bounded: the older half goes, the latest stay.
TEST(RunLogs, TonesAndPortWritesAreCapped) {
  VirtualPlatform vp(LocalTime{}, nullptr);
  // The loop goes to kRunLogCap inclusive, one entry more than the cap, so the log has to be
  // trimmed.
  for (size_t i = 0; i <= kRunLogCap; ++i) vp.speaker().Tone(static_cast<double>(i), 1);
  EXPECT_LE(vp.tones().size(), kRunLogCap);
  // More than half must stay: emptying the log when it is full would also satisfy the cap.
  EXPECT_GT(vp.tones().size(), kRunLogCap / 2);
  // Each tone carries its index as its pitch, so the last entry shows that the newest record was
  // kept.
  EXPECT_EQ(vp.tones().back().hz, static_cast<double>(kRunLogCap));
  auto port = vp.OpenPort("COM1:", 9600);
  for (size_t i = 0; i <= kRunLogCap; ++i) port->Write("x");
  EXPECT_LE(vp.channel(1).written.size(), kRunLogCap);
}

}  // namespace
}  // namespace zorp
