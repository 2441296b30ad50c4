// The periodic steps' table against the turn and the idle wait, on the virtual clock and across midnight.
#include "shell/periodic_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/station_table.h"
#include "base/text.h"
#include "shell/main_loop.h"
#include "test_rig.h"

namespace zorp {
namespace {

constexpr double kDay = 86400;
constexpr double kMargin = 0.02;  // what the idle wait adds to the nearest due time

const PeriodicStep& Step(std::string_view name) {
  for (const PeriodicStep& step : PeriodicSteps())
    if (step.name == name) return step;
  throw std::logic_error("no periodic step " + std::string(name));
}

// Whether the idle wait counts the step (one waiting for its input is left to that input).
bool Counted(const PeriodicStep& step, const Zorp& z) { return !(step.waitsForInput && step.waitsForInput(z)); }

struct StepRig : test::Rig {
  StepRig() {
    z.set.TncPortOn = -1;
    z.set.SensorRefreshPeriod = 10;
    platform.channelOf = [](std::string_view name) { return name == "COM2:" ? 2 : 1; };
    z.tnc.Port1 = platform.OpenPort("COM1:", 4800);
    z.stn.Line(0) = Line80("N0CALL    @221930z4230.00N/07130.00W>own station");
  }
  double Now() { return z.io.clock().Timer(); }
  void OpenDevicePort() { z.tnc.Port2 = platform.OpenPort("COM2:", 4800); }
};

// One step set up to apply, its reference time at `since`, and whether its timed work has run.
struct Fixture {
  const char* step;
  double period;
  std::function<void(StepRig&, double since)> setUp;
  std::function<bool(const Zorp&, double since)> ran;
};

const Fixture kFixtures[] = {
    {"housekeeping", 4.5, [](StepRig& r, double since) { r.z.loop.NextHousekeep = since; },
     [](const Zorp& z, double since) { return z.loop.NextHousekeep != since; }},
    {"pending GPS fix", 2.3,
     [](StepRig& r, double since) {
       r.z.loop.NextHousekeep = r.Now();  // housekeeping just ran
       r.z.gps.LastFixTime = since;
       r.z.gps.LastFixStation = 0;
       r.z.gps.LastFixRecord = Line80("N0CALL    @221930z4231.00N/07130.00W>GGA");
     },
     [](const Zorp& z, double) { return z.gps.LastFixTime == 0; }},
    {"GPS on the device port", 10,
     [](StepRig& r, double since) {
       r.z.set.GpsDevice = -1;
       r.OpenDevicePort();
       r.z.tnc.HspReturn = since - 1;  // the last good fix came before the cycle began
       r.z.gps.FixCycleStart = since;
     },
     [](const Zorp& z, double since) { return z.gps.FixCycleStart != since; }},
    {"GPS sharing the TNC port", 10,
     [](StepRig& r, double since) {
       r.z.set.HSPmode = -1;
       r.z.tnc.HspReturn = since;
     },
     [](const Zorp& z, double) { return z.tnc.HspOnGps; }},
    {"GPS sharing the TNC port", 2,  // the GPS's hold on the port times out
     [](StepRig& r, double since) {
       r.z.set.HSPmode = -1;
       r.z.tnc.HspOnGps = true;
       r.z.tnc.HspStart = since;
     },
     [](const Zorp& z, double) { return !z.tnc.HspOnGps; }},
    {"weather station or direction finder", 10,
     [](StepRig& r, double since) {
       r.z.set.WxDevice = -1;
       r.OpenDevicePort();
       r.z.loop.SensorTime = since;
       r.z.gps.DeviceBuffer = "\n!!00A000C002EE00122791000001F4000000000000\r";
     },
     [](const Zorp& z, double since) { return z.loop.SensorTime != since; }},
    {"weather station or direction finder", 10,  // nothing from the station yet: its data wakes the loop
     [](StepRig& r, double since) {
       r.z.set.WxDevice = -1;
       r.OpenDevicePort();
       r.z.loop.SensorTime = since;
       r.z.gps.DeviceBuffer = "!!00A0";
     },
     [](const Zorp& z, double since) { return z.loop.SensorTime != since; }},
    {"weather station or direction finder", 10,  // the GPS is off, which holds the readings: a key ends it
     [](StepRig& r, double since) {
       r.z.set.WxDevice = -4;
       r.OpenDevicePort();
       r.z.loop.SensorTime = since;
       r.z.gps.GpsOff = true;
     },
     [](const Zorp& z, double since) { return z.loop.SensorTime != since; }},
    {"weather station or direction finder", 10,  // a station that is asked: no data needed
     [](StepRig& r, double since) {
       r.z.set.WxDevice = -4;
       r.OpenDevicePort();
       r.z.loop.SensorTime = since;
     },
     [](const Zorp& z, double since) { return z.loop.SensorTime != since; }},
};

// For every row: the turn does the step's timed work exactly when the wait counts it due, and when it
// is not yet due, the wake the wait asks for (its count plus the margin) is when the turn does it,
// not sooner. The moments include both sides of midnight, where the timer starts again from 0.
TEST(PeriodicSteps, TheTurnAndTheWaitAgreeForEveryRow) {
  const struct {
    const char* name;
    double since;
    std::function<double(double period)> now;
  } moments[] = {
      {"half a second before due", 50000, [](double period) { return 50000 + period - 0.5; }},
      {"just after", 50000, [](double period) { return 50000 + period + 0.05; }},
      {"the reference half a second ahead, as housekeeping leaves it", 50000.5, [](double) { return 50000; }},
      {"right after midnight", 86399, [](double) { return 0.25; }},
      {"a quarter of a second before midnight", 86399, [](double) { return 86399.75; }},
  };
  for (const Fixture& f : kFixtures) {
    for (const auto& m : moments) {
      SCOPED_TRACE(std::string(f.step) + ", period " + std::to_string(f.period) + ": " + m.name);
      const double now = m.now(f.period);
      StepRig r;
      r.z.io.clock().SetTimeOfDay(now);
      f.setUp(r, m.since);
      const PeriodicStep& step = Step(f.step);
      ASSERT_TRUE(step.applies(r.z));
      const double in = SecondsUntilDue(step.due(r.z), r.Now());
      const bool counted = Counted(step, r.z);
      RunPeriodicSteps(r.z, step.phase, r.Now());
      EXPECT_EQ(f.ran(r.z, m.since), counted && in == 0) << "wait counts " << in;
      if (in == 0 || !counted) continue;
      ASSERT_LT(in, f.period + 1);
      r.platform.virtualClock().Advance(in - 0.03);
      RunPeriodicSteps(r.z, step.phase, r.Now());
      EXPECT_FALSE(f.ran(r.z, m.since)) << "ran before the wake, " << in - 0.03 << " s on";
      r.platform.virtualClock().Advance(0.03 + kMargin);
      RunPeriodicSteps(r.z, step.phase, r.Now());
      EXPECT_TRUE(f.ran(r.z, m.since)) << "not run at the wake, " << in + kMargin << " s on";
    }
  }
}

// The windowed platform as far as the wait goes: each main-loop turn's Idle sleeps, on the virtual
// clock, for as long as the turn said nothing is due, unless input comes first (onWait tells how long
// it sleeps); a tick where nothing was said.
class WakingPlatform : public VirtualPlatform {
 public:
  using VirtualPlatform::VirtualPlatform;
  bool WaitsUntilDue() const override { return true; }
  void Idle() override {
    const double wait = dueIn_;
    dueIn_ = std::numeric_limits<double>::infinity();
    slice = std::isfinite(wait) ? std::max(onWait(wait), 0.001) : 0.01;
    VirtualPlatform::Idle();
  }
  std::function<double(double wait)> onWait;
};

struct WakingRig {
  explicit WakingRig(const LocalTime& start) : platform(start, std::make_unique<test::MemoryFiles>()), z(platform) {
    platform.clock().Seed(1);
    z.set.TncPortOn = -1;
    z.set.SensorRefreshPeriod = 10;
    platform.channelOf = [](std::string_view name) { return name == "COM2:" ? 2 : 1; };
    z.tnc.Port1 = platform.OpenPort("COM1:", 4800);
    z.stn.Line(0) = Line80("N0CALL    @221930z4230.00N/07130.00W>own station");
  }
  WakingPlatform platform;
  Zorp z;
};

double Wrapped(double t) { return t >= kDay ? t - kDay : t; }

// The real loop, sleeping as the window does, through midnight: after every turn, each step the
// wait counts is not due before the wake (its margin aside), and the wake is not early: a step is due
// at it. A turn straddles midnight (a line without its end keeps the receiver a second), so the wait
// is also worked out after the timer started again with steps last run before it.
TEST(PeriodicSteps, TheLoopWakesNoLaterThanAnyStepIsDueAcrossMidnight) {
  const struct {
    const char* name;
    std::function<void(WakingRig&)> setUp;
    size_t steps;  // that apply: housekeeping, the pending fix and the configuration's own
  } configurations[] = {
      {"GPS and a station that is asked, on the device port",
       [](WakingRig& r) {
         r.z.set.GpsDevice = -1;
         r.z.set.WxDevice = -4;
         r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 4800);
       },
       4},
      {"GPS sharing the TNC port", [](WakingRig& r) { r.z.set.HSPmode = -1; }, 3},
  };
  for (const auto& c : configurations) {
    SCOPED_TRACE(c.name);
    LocalTime start = test::TestStart();
    start.hour = 23;
    start.minute = 59;
    start.second = 30;
    WakingRig r(start);
    c.setUp(r);
    std::vector<std::string> applied;
    int wakes = 0;
    // Input at two moments just before midnight, which ends a wait as it would: a fix that waits for
    // its VTG, and a line without its end, which keeps the receiver a second, into the next day.
    constexpr double kFixAt = 29, kLineAt = 29.4;  // seconds from 23:59:30
    bool fixPending = false, lineSent = false;
    r.platform.onWait = [&](double wait) {
      const double now = r.z.io.clock().Timer();
      const double elapsed = r.z.io.clock().Elapsed();
      ++wakes;
      if (wait > 0) {  // 0: a key or a line waits
        bool dueAtWake = false;
        for (const PeriodicStep& step : PeriodicSteps()) {
          if (!step.applies(r.z)) continue;
          if (std::find(applied.begin(), applied.end(), step.name) == applied.end()) applied.emplace_back(step.name);
          if (!Counted(step, r.z)) continue;
          const DueTime due = step.due(r.z);
          if (wait > kMargin + 1e-9) {
            EXPECT_FALSE(IsDue(due, now)) << step.name << " due at " << now << ", the wake " << wait << " s on";
            EXPECT_FALSE(IsDue(due, Wrapped(now + wait - kMargin - 0.005)))
                << step.name << " due before the wake at " << now << " + " << wait;
          }
          dueAtWake |= IsDue(due, Wrapped(now + wait));
        }
        EXPECT_TRUE(dueAtWake) << "no step due at the wake at " << now << " + " << wait;
      }
      if (!fixPending && elapsed >= kFixAt) {
        fixPending = true;
        r.z.gps.LastFixTime = now;
        r.z.gps.LastFixStation = 0;
        r.z.gps.LastFixRecord = r.z.stn.Line(0);
        return 0.0;
      }
      if (!lineSent && elapsed >= kLineAt) {
        lineSent = true;
        r.platform.channel(1).input += "W1AW>ZRP830:>no end to it";
        return 0.0;
      }
      if (!fixPending) return std::min(wait, kFixAt - elapsed);
      if (!lineSent) return std::min(wait, kLineAt - elapsed);
      return wait;
    };
    while (r.z.io.clock().Elapsed() < 60) MainTurn(r.z);
    EXPECT_TRUE(fixPending && lineSent);
    EXPECT_EQ(r.z.gps.LastFixTime, 0);  // the fix was stored
    EXPECT_EQ(r.z.loop.LinesHeard, 1);
    EXPECT_EQ(applied.size(), c.steps);
    EXPECT_LT(wakes, 600);  // far fewer than the ticks of a minute: the wait sleeps
  }
}

}  // namespace
}  // namespace zorp
