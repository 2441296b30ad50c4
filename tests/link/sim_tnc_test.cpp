#include "link/sim_tnc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../base/memory_files.h"
#include "base/error_trap.h"
#include "platform/virtual_clock.h"
#include "sdl/real_platform.h"
#include "test_rig.h"

namespace zorp {
namespace {

const char* kTraffic =
    "# a small pass\r\n"
    "LOOP 100\r\n"
    "DIGI N0RPTR-1\r\n"
    "2 W0ABC>ZORP,N0RPTR-1*:!3837.00N/09012.00W-Home\r\n"
    "5 W0ABC>ZORP,N0RPTR-1*:>Status here\r\n"
    "10 N0XYZ-9>ZORP,N0RPTR-1*:@<T>3838.00N/09013.00W>090/030\r\n"
    "11 N0WTHR>ZORP,N0RPTR-1*:@<T>3838.50N/09014.00W_180/005g010t050\r\n"
    "20 N0XYZ-9>ZORP,N0RPTR-1*::<OWN>:Hello{3\r\n"
    "40 N0XYZ-9>ZORP,N0RPTR-1*::<OWN>:Hello{3\r\n";

struct SimRig {
  SimRig(const std::string& traffic = kTraffic)
      : clock(test::TestStart()), sim(clock, ParseSimTraffic(traffic), "sim:") {}
  // Runs the clock for seconds and returns everything the TNC printed meanwhile.
  std::string Run(double seconds) {
    std::string out;
    for (long i = std::lround(seconds * 10); i > 0; --i) {
      clock.Advance(0.1);
      out += sim.Read(sim.Waiting());
    }
    return out;
  }
  VirtualClock clock;
  SimTnc sim;
};

TEST(SimTraffic, ReadsTimesDirectivesAndSkipsWhatItCannotUse) {
  const SimTraffic t = ParseSimTraffic(
      "LOOP 30\n"
      "DIGI n0dgpt-2\n"
      "7.5 B1>ZORP:>second\n"
      "3 A1>ZORP:>first\n"
      "   \n# comment\n"
      "x A1>ZORP:>bad time\n"
      "-1 A1>ZORP:>negative\n"
      "4 no header here\n"
      "5 ABCDEFGHIJK>ZORP:>source too long\n"
      "6 A1>ZORP:>nul \x01 inside\n"
      "LOOP\n"
      "DIGI not a call!\n"
      "9");
  ASSERT_EQ(t.events.size(), 2u);
  EXPECT_EQ(t.events[0].line, "A1>ZORP:>first");
  EXPECT_EQ(t.events[1].source, "B1");
  EXPECT_DOUBLE_EQ(t.events[1].at, 7.5);
  EXPECT_EQ(t.digi, "N0DGPT-2");
  EXPECT_DOUBLE_EQ(t.loop, 30);
  EXPECT_EQ(t.skipped, 8);
  // A pass is never shorter than its traffic; without LOOP a minute follows the last line.
  EXPECT_DOUBLE_EQ(ParseSimTraffic("LOOP 5\n9 A>B:x\n").loop, 10);
  EXPECT_DOUBLE_EQ(ParseSimTraffic("9 A>B:x\n").loop, 69);
  EXPECT_TRUE(ParseSimTraffic("").events.empty());
}

TEST(SimTnc, CommandModeAnswersAndRemembers) {
  SimRig r;
  r.sim.Write("\x03");
  EXPECT_TRUE(r.sim.CommandMode());
  EXPECT_EQ(r.sim.Read(100), "\r\ncmd:");

  struct Case {
    const char* typed;
    const char* reply;
  };
  const Case cases[] = {
      {"MYCALL w1aw-5", "MYCALL was N0CALL"},
      {"my", "MYCALL W1AW-5"},
      {"MYCALL TOOLONGCALL", "?bad parameter"},
      {"UN ZRP830 VIA WIDE1-1,WIDE2-1", "UNPROTO was CQ"},
      {"UNPROTO", "UNPROTO ZRP830 VIA WIDE1-1,WIDE2-1"},
      {"UNPROTO ,", "?bad parameter"},  // separators alone name no destination
      {"BT !3837.00N/09012.00W-ZORP QRT @221930z", "BTEXT was "},
      {"B E 180", "BEACON was EVERY 0"},
      {"ECHO", "ECHO OFF"},
      {"MAX 1", "MAXFRAME was 4"},
      {"AX25 off", "AX25L2V2 was ON"},
      {"FLOW maybe", "?bad parameter"},
      {"MCOM OFF", "MCOM was OFF"},
      {"SENDPAC $0D", "SENDPAC was $0D"},
      {"VHF on", "?EH"},
      {"D", "Link state is: DISCONNECTED"},
  };
  for (const Case& c : cases) {
    r.sim.Write(std::string(c.typed) + "\r");
    EXPECT_EQ(r.sim.Read(1000), std::string("\r\n") + c.reply + "\r\ncmd:") << c.typed;
  }
  EXPECT_EQ(r.sim.MyCall(), "W1AW-5");
  EXPECT_EQ(r.sim.Unproto(), "ZRP830 VIA WIDE1-1,WIDE2-1");
  EXPECT_EQ(r.sim.BeaconText(), "!3837.00N/09012.00W-ZORP QRT @221930z");
  EXPECT_DOUBLE_EQ(r.sim.BeaconEvery(), 180);
  EXPECT_FALSE(r.sim.Flag("AX25L2V2"));

  // A bare return gives a fresh prompt; "conv" leaves command mode, and so does K.
  r.sim.Write("\r");
  EXPECT_EQ(r.sim.Read(100), "\r\ncmd:");
  r.sim.Write("conv\r");
  EXPECT_FALSE(r.sim.CommandMode());
  r.sim.Write(
      "\x03"
      "K\r");
  EXPECT_FALSE(r.sim.CommandMode());
}

TEST(SimTnc, ConverseLineComesBackThroughTheDigipeater) {
  SimRig r("LOOP 100\nDIGI N0RPTR-1\n");
  r.sim.Write("\x03UN ZRP830 VIA WIDE2-2\rMYCALL N0CALL-7\rconv\r");
  r.sim.Read(1000);
  r.sim.Write("!3837.00N/09012.00W-Test <T>\r");
  EXPECT_EQ(r.sim.Waiting(), 0);  // not at once: the digipeater needs a moment
  EXPECT_EQ(r.Run(3), "N0CALL-7>ZRP830,N0RPTR-1*,WIDE2-1:!3837.00N/09012.00W-Test <T>\r\n");

  // An alias is replaced by the digipeater's call; a named digipeater marks itself.
  r.sim.Write("\x03UN ZRP830 VIA RELAY,WIDE\rconv\r");
  r.sim.Read(1000);
  r.sim.Write(">status\r");
  EXPECT_EQ(r.Run(3), "N0CALL-7>ZRP830,N0RPTR-1*,WIDE:>status\r\n");
  r.sim.Write("\x03UN ZRP830 V N0OTHR-3\rconv\r");
  r.sim.Read(1000);
  r.sim.Write(">s2\r");
  EXPECT_EQ(r.Run(3), "N0CALL-7>ZRP830,N0OTHR-3*:>s2\r\n");

  // With no path nothing repeats the frame; typing dropped by Ctrl-C or Ctrl-X is never sent.
  r.sim.Write("\x03UN ZRP830\rconv\r");
  r.sim.Read(1000);
  r.sim.Write(">direct\r");
  r.sim.Write("\x03UN ZRP830 VIA WIDE\rconv\rhalf a line\x18>other\x03K\r");
  r.sim.Read(1000);
  EXPECT_EQ(r.Run(3), "");
}

TEST(SimTnc, PlaysTheTrafficInALoopWithItsTokens) {
  SimRig r;
  std::string first = r.Run(10.5);
  EXPECT_EQ(first,
            "W0ABC>ZORP,N0RPTR-1*:!3837.00N/09012.00W-Home\r\n"
            "W0ABC>ZORP,N0RPTR-1*:>Status here\r\n"
            "N0XYZ-9>ZORP,N0RPTR-1*:@221430/3838.00N/09013.00W>090/030\r\n");
  std::string rest = r.Run(89.5);
  EXPECT_NE(rest.find("::N0CALL   :Hello{3\r\n"), std::string::npos);
  // The pass starts over after LOOP seconds.
  EXPECT_EQ(r.Run(3), "W0ABC>ZORP,N0RPTR-1*:!3837.00N/09012.00W-Home\r\n");

  // A monitored line never runs on after a prompt.
  r.sim.Write("\x03");
  EXPECT_EQ(r.Run(2.5), "\r\ncmd:\r\nW0ABC>ZORP,N0RPTR-1*:>Status here\r\n");
  // MONITOR OFF keeps the frames off the port.
  r.sim.Write("MON OFF\r");
  r.sim.Read(1000);
  EXPECT_EQ(r.Run(10), "");
}

TEST(SimTnc, StationsAcknowledgeAndStopRetryingOnceAcknowledged) {
  SimRig r;
  r.Run(21);  // the first "Hello{3" was heard
  r.sim.Write(":W0ABC    :Are you there?{42\r");
  r.sim.Write(":NOBODY   :Anyone?{43\r");
  r.sim.Write(":N0XYZ-9  :ack3\r");
  const std::string heard = r.Run(15);
  EXPECT_NE(heard.find("W0ABC>ZORP,N0RPTR-1*::N0CALL   :ack42\r\n"), std::string::npos) << heard;
  EXPECT_EQ(heard.find("ack43"), std::string::npos);
  // The retry at 40 s is not sent: the message was acknowledged.
  EXPECT_EQ(r.Run(30).find("Hello"), std::string::npos);
  // The next pass sends it again.
  EXPECT_NE(r.Run(70).find("Hello{3"), std::string::npos);
}

TEST(SimTnc, QueriesMakeStationsReportAgain) {
  SimRig r;
  r.Run(12);
  r.sim.Write("?ZORP?\r");
  const std::string general = r.Run(30);
  EXPECT_NE(general.find("W0ABC>ZORP,N0RPTR-1*:!3837.00N/09012.00W-Home"), std::string::npos) << general;
  EXPECT_NE(general.find("N0XYZ-9>ZORP,N0RPTR-1*:@"), std::string::npos);
  r.sim.Write("?WX?\r");
  const std::string weather = r.Run(15);
  EXPECT_NE(weather.find("N0WTHR>ZORP,N0RPTR-1*:@"), std::string::npos) << weather;
  EXPECT_EQ(weather.find("-Home"), std::string::npos);
  r.sim.Write(":W0ABC    :?ZORPS\r");
  const std::string status = r.Run(10);
  EXPECT_NE(status.find(">Status here"), std::string::npos);
  EXPECT_EQ(status.find("-Home"), std::string::npos);
}

TEST(SimTnc, UnreadOutputIsCappedInWholeLinesAndLongSleepsSkipAhead) {
  std::string traffic = "LOOP 10\n";
  for (int i = 0; i < 100; ++i) traffic += std::to_string(i * 0.1) + " W0ABC>ZORP:>" + std::string(100, 'x') + "\n";
  SimRig r(traffic);
  for (int i = 0; i < 100; ++i) {
    r.clock.Advance(1);
    r.sim.Waiting();
  }
  const std::string held = r.sim.Read(1 << 20);
  EXPECT_LE(held.size(), 32u * 1024);
  EXPECT_EQ(held.size() % std::string("W0ABC>ZORP:>" + std::string(100, 'x') + "\r\n").size(), 0u);
  // Days without reading play at most two passes, not every pass missed.
  r.clock.Advance(86400 * 3);
  EXPECT_LE(r.sim.Read(1 << 20).size(), 2 * 100 * 116u);
}

TEST(SimTnc, OpensByNameThroughTheFiles) {
  test::MemoryFiles files;
  files.content["DEMO\\TRAFFIC.SIM"] = "1 A1>ZORP:>default\n";
  files.content["MY.SIM"] = "1 B1>ZORP:>mine\n";
  VirtualClock clock(test::TestStart());
  auto fromDefault = OpenSimTnc(clock, files, "sim:");
  auto fromNamed = OpenSimTnc(clock, files, "sim:MY.SIM");
  clock.Advance(2);
  EXPECT_EQ(fromDefault->Read(100), "A1>ZORP:>default\r\n");
  EXPECT_EQ(fromNamed->Read(100), "B1>ZORP:>mine\r\n");
  EXPECT_EQ(fromNamed->Name(), "sim:MY.SIM");
  try {
    OpenSimTnc(clock, files, "sim:GONE.SIM");
    FAIL() << "a missing traffic file opened";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.number, err::FileNotFound);
  }
}

TEST(SimTnc, VirtualPlatformOpensItOnTheChannelAndRecordsWrites) {
  auto files = std::make_unique<test::MemoryFiles>();
  files->content["DEMO\\TRAFFIC.SIM"] = "1 A1>ZORP:>heard\n";
  test::Rig rig(test::TestStart(), std::move(files));
  auto port = rig.platform.OpenPort("sim:", 4800);
  port->Write("\x03");
  rig.platform.channel(1).input += "B2>ZORP:>injected\r";
  for (int i = 0; i < 150; ++i) rig.platform.Idle();
  EXPECT_EQ(port->Read(1000), "\r\ncmd:\r\nA1>ZORP:>heard\r\nB2>ZORP:>injected\r");
  ASSERT_EQ(rig.platform.channel(1).written.size(), 1u);
  EXPECT_EQ(rig.platform.channel(1).written[0].second, "\x03");
  EXPECT_EQ(rig.platform.channel(1).name, "sim:");
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

TEST(SimTnc, RealPlatformOpensItByNameAndThroughAComPort) {
  const std::string home = (std::filesystem::temp_directory_path() / "zorp-sim-real-test").string();
  std::filesystem::create_directories(home);
  RealPlatform platform(home, {std::string(ZORP_TEST_DIR) + "/../data"});
  platform.portNames = [] {
    PortNames names;
    names.com[2] = "sim:";
    return names;
  };
  auto direct = platform.OpenPort("sim:", 4800);
  EXPECT_EQ(direct->Name(), "sim:");
  auto viaCom = platform.OpenPort("COM3:", 4800);
  EXPECT_EQ(viaCom->Name(), "sim:");
  viaCom->Write("\x03");
  EXPECT_EQ(viaCom->Read(100), "\r\ncmd:");
  try {
    platform.OpenPort("SIM:NO-SUCH.SIM", 4800);
    FAIL() << "a missing traffic file opened";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.number, err::FileNotFound);
  }
}

// The window's idle wait sleeps until the sim's next line: too late and lines pile up, too early
// costs only a turn; so the time given is exactly when the next line becomes readable.
TEST(SimTnc, TellsWhenItsNextLineIsDue) {
  SimRig r;
  EXPECT_DOUBLE_EQ(r.sim.InputDueIn(), 2);
  r.clock.Advance(1.5);
  EXPECT_DOUBLE_EQ(r.sim.InputDueIn(), 0.5);
  r.clock.Advance(0.5);
  EXPECT_GT(r.sim.Waiting(), 0);
  EXPECT_DOUBLE_EQ(r.sim.InputDueIn(), 3);  // the status line at 5 s
  r.Run(38.5);
  EXPECT_NEAR(r.sim.InputDueIn(), 100 + 2 - 40.5, 1e-9);  // after the last line: the next pass's first
  r.sim.Write("\x03UN CQ VIA WIDE1-1\rK\rOwn frame\r");   // heard back through the digipeater
  r.sim.Read(1000);
  EXPECT_LT(r.sim.InputDueIn(), 2.3);
  EXPECT_EQ(SimTnc(r.clock, ParseSimTraffic("LOOP 60\n"), "sim:").InputDueIn(),
            std::numeric_limits<double>::infinity());
}

TEST(SimTnc, BeaconTextGoesOutOnItsTimer) {
  VirtualClock clock(test::TestStart());
  SimTnc sim(clock, ParseSimTraffic("DIGI N0RPTR-1\n"), "sim:");
  sim.Write("\x03UN ZRP830 VIA WIDE1-1\rBT >Beacon text\rB E 3\rK\r");
  sim.Read(1000);
  std::string heard;
  for (int i = 0; i < 700; ++i) {  // 70 s: two beacons at 30 s intervals
    clock.Advance(0.1);
    heard += sim.Read(1000);
  }
  EXPECT_EQ(heard, "N0CALL>BEACON,N0RPTR-1*:>Beacon text\r\nN0CALL>BEACON,N0RPTR-1*:>Beacon text\r\n");
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// Garbage in either direction: a damaged traffic file and random bytes from the program never make
// the sim throw, read out of bounds or hold more than its buffer.
TEST(SimTnc, GarbageFilesAndBytesAreTakenQuietly) {
  std::mt19937 rng(7);
  const std::string alphabet = "0123456789 .:<>T{}OWN,-*\r\n\x03\x18\x08\x1c\x1d`'!;#LOPDIGAKZR?";
  auto garbage = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += rng() % 4 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() % 256);
    return s;
  };
  for (int round = 0; round < 80; ++round) {
    VirtualClock clock(test::TestStart());
    SimTraffic traffic = ParseSimTraffic(garbage(rng() % 2000));
    traffic.loop = round % 3 == 0 ? 0.001 : traffic.loop;  // even a nonsense pass length ends
    SimTnc sim(clock, std::move(traffic), "sim:");
    for (int step = 0; step < 50; ++step) {
      sim.Write(garbage(rng() % 300));
      clock.Advance((rng() % 1000) / 10.0);
      EXPECT_LE(sim.Waiting(), 32 * 1024);
      sim.Read(static_cast<int>(rng() % 5000) - 100);
    }
  }
}

}  // namespace
}  // namespace zorp
