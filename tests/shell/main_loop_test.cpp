#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "base/station_table.h"
#include "base/text.h"
#include "shell/startup.h"
#include "test_rig.h"

namespace zorp {
namespace {

struct LoopRig : test::Rig {
  explicit LoopRig(const LocalTime& start = test::TestStart()) : test::Rig(start) {
    z.set.TncPortOn = -1;
    z.tnc.Port1 = platform.OpenPort("COM1:", 4800);
    z.stn.Hist(0)[0] = static_cast<char>(32 + start.hour);
  }
  ScriptedChannel& tnc() { return platform.channel(1); }
};

TEST(ReceiveStep, FiveWaitingCharactersDoNotStartAReceiveTheSixthDoes) {
  LoopRig r;
  r.tnc().input = "W1AW>";
  MainTurn(r.z);
  EXPECT_EQ(r.z.loop.PacketCount, 0);
  EXPECT_EQ(r.tnc().input, "W1AW>");  // nothing was read
  r.tnc().input += "A";
  const double before = r.z.io.clock().Timer();
  MainTurn(r.z);
  EXPECT_EQ(r.z.loop.PacketCount, 1);
  EXPECT_EQ(r.tnc().input, "");
  EXPECT_GE(r.z.loop.LastLineTime, before + 1);  // no carriage return: the reader gave up after 1 s
}

TEST(ReceiveStep, OneLinePerTurnAndBufferedLinesAreNotStranded) {
  LoopRig r;
  r.tnc().input = "W1AW>ZRP830:>one\r\nK1ABC>ZRP830:>two\r\n";
  MainTurn(r.z);
  EXPECT_EQ(r.z.loop.PacketCount, 1);
  EXPECT_NEAR(r.z.loop.LastLineTime, r.z.io.clock().Timer() - 0.01, 0.005);  // taken at once
  // The second line now sits in TNCbuffer with nothing waiting on the port.
  ASSERT_EQ(r.tnc().input, "");
  MainTurn(r.z);
  EXPECT_EQ(r.z.loop.PacketCount, 2);
  EXPECT_EQ(r.z.tnc.TNCbuffer, "\n");  // the line feed of the last line waits for the next one
  MainTurn(r.z);
  EXPECT_EQ(r.z.loop.PacketCount, 2);
}

TEST(ReceiveStep, OnlyATncPortIsRead) {
  const struct {
    const char* name;
    std::function<void(LoopRig&)> setup;
  } cases[] = {
      {"port switched off", [](LoopRig& r) { r.z.set.TncPortOn = 0; }},
      {"port-1 device is not a TNC", [](LoopRig& r) { r.z.set.PortLabel = "GPS"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopRig r;
    c.setup(r);
    r.tnc().input = "W1AW>ZRP830:>one\r";
    MainTurn(r.z);
    EXPECT_EQ(r.z.loop.PacketCount, 0);
  }
}

TEST(ReceiveStep, LineStartsWithFreshLabels) {
  LoopRig r;
  r.z.rx.UpdateLabel = "DUP:";
  r.z.stn.NewStnFlag = true;
  r.z.rx.PositionReady = true;
  r.z.gps.VtgTaken = true;
  r.z.gps.PriorFixStation = 3;
  r.tnc().input = "*** CONNECTED to W1AW\r";  // heard, but nothing a decoder would relabel
  ReceiveStep(r.z);
  EXPECT_EQ(r.z.rx.UpdateLabel, "Hrd:");
  EXPECT_FALSE(r.z.stn.NewStnFlag);
  EXPECT_FALSE(r.z.rx.PositionReady);
  EXPECT_FALSE(r.z.gps.VtgTaken);
  EXPECT_EQ(r.z.gps.PriorFixStation, -1);
}

TEST(MainLoop, PendingGpsFixIsStoredOnceItIsOlderThan2_3Seconds) {
  LoopRig r;
  GpsState& g = r.z.gps;
  g.LastFixRecord = Line80("N0CALL    @221430z4000.00N/07500.00W>GGA/NUL");
  g.LastFixStation = 0;
  g.PositionTaken = true;
  g.LastFixTime = r.z.io.clock().Timer() - 2.2;
  MainTurn(r.z);
  EXPECT_EQ(g.LastFixStation, 0);  // still waiting for its VTG
  for (int i = 0; i < 15; ++i) MainTurn(r.z);
  EXPECT_EQ(g.LastFixStation, -1);
  EXPECT_EQ(g.LastFixTime, 0);
  EXPECT_FALSE(g.PositionTaken);
  EXPECT_EQ(r.z.stn.CurStn, 0);
  EXPECT_EQ(r.z.rx.NewLine, g.LastFixRecord);
}

TEST(MainLoop, FileMissingIsClearedEveryTurn) {
  LoopRig r;
  r.z.trap.FileMissing = 53;
  MainTurn(r.z);
  EXPECT_EQ(r.z.trap.FileMissing, 0);
}

// Idle turns run the housekeeping pass every 4.5 to 5.5 s and draw nothing but the transmit
// countdown in the top status slot. At midnight the clock
// wraps and the absolute-difference test fires once at once; then the rhythm goes on.
TEST(MainLoop, IdleTurnsHousekeepAboutEvery5SecondsAcrossMidnight) {
  LocalTime t = test::TestStart();
  t.hour = 23;
  t.minute = 58;
  LoopRig r(t);
  MainTurn(r.z);  // the first pass
  // Everything but the countdown slot (row 1 from column 61).
  auto outsideCountdown = [&r] {
    std::string text = Left(r.z.io.screen().RowText(1), 60);
    for (int row = 2; row <= r.z.ui.ScreenRows; ++row) text += r.z.io.screen().RowText(row);
    return text;
  };
  const std::string screen = outsideCountdown();
  std::vector<double> passes;
  double next = r.z.loop.NextHousekeep;
  for (int i = 0; i < 24000; ++i) {  // four minutes, through midnight
    MainTurn(r.z);
    if (r.z.loop.NextHousekeep != next) {
      next = r.z.loop.NextHousekeep;
      passes.push_back(r.z.io.clock().Elapsed());
    }
  }
  ASSERT_GT(passes.size(), 40u);
  const double midnight = 120;  // elapsed seconds from 23:58:00
  int early = 0;
  for (size_t i = 1; i < passes.size(); ++i) {
    SCOPED_TRACE(passes[i]);
    const double gap = passes[i] - passes[i - 1];
    if (passes[i] >= midnight && passes[i] < midnight + 0.05) {
      ++early;  // the pass at the wrap itself
      EXPECT_LE(gap, 5.52);
      continue;
    }
    EXPECT_GT(gap, 4.5);
    EXPECT_LT(gap, 5.52);
  }
  EXPECT_EQ(early, 1);
  EXPECT_EQ(outsideCountdown(), screen);
  EXPECT_EQ(Left(r.z.stn.LocalStamp, 4), "2300");  // the next day
}

TEST(MainLoop, AWeatherRecordTheReceiverAlreadyBufferedIsRead) {
  LoopRig r;
  r.z.set.WxDevice = -1;
  r.z.set.SensorRefreshPeriod = 10;
  r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 2400);
  r.z.stn.Line(0) = Line80("N0CALL    @221930z4230.00N/07130.00W_No WX data");
  // The port itself is empty: the record came in while the receiver was reading TNC lines.
  r.z.gps.DeviceBuffer = "\n!!00A000C002EE00122791000001F4000000000000\r";
  r.platform.virtualClock().Advance(11);
  MainTurn(r.z);
  EXPECT_NE(RTrim(Mid(r.z.stn.Line(0), 37)), "_No WX data");
  EXPECT_EQ(At(r.z.stn.Line(0), 37), '_');
}

TEST(MainLoop, EndsWhenThePlatformEnds) {
  LoopRig r;
  int idles = 0;
  r.platform.onIdle = [&] {
    if (++idles == 100) r.platform.SetEnding();
  };
  EXPECT_THROW(MainLoop(r.z), ProgramEnd);
  EXPECT_EQ(idles, 100);
}

TEST(MainLoop, UnguardedFailureShowsTheDiagnosticScreenAndTheLoopGoesOn) {
  const struct {
    std::function<void()> fail;
    const char* shown;
  } cases[] = {
      {[] {
         throw TrapError{99, "injected"};
       },
       "ERROR 99 "},
      {[] { throw std::runtime_error("injected"); }, "ERROR 51 "},  // no number of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    LoopRig r;
    r.z.trap.Installed = true;
    int idles = 0;
    r.platform.onIdle = [&] {
      ++idles;
      if (idles == 10) c.fail();
      if (idles == 11) r.platform.PushKey("\r");  // Enter on the diagnostic screen
      if (idles == 50) r.platform.SetEnding();
    };
    EXPECT_THROW(MainLoop(r.z), ProgramEnd);
    EXPECT_EQ(idles, 50);
    bool shown = false;
    for (int row = 1; row <= 25; ++row) shown |= r.z.io.screen().RowText(row).find(c.shown) == 0;
    EXPECT_TRUE(shown);
  }
}

}  // namespace
}  // namespace zorp
