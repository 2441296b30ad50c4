// The table of periodic steps and the two readers of it, the turn and the idle wait.
#include "shell/periodic_steps.h"

#include <algorithm>
#include <limits>

#include "base/device_buffer.h"
#include "base/state/zorp.h"
#include "sensors/device_port.h"
#include "sensors/nmea_in.h"
#include "shell/housekeeping.h"
#include "shell/main_loop.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr double kHousekeepingPeriod = 4.5;
// How long a GGA or GLL fix waits for the VTG that completes it before it is stored alone.
constexpr double kFixWaitsForVtg = 2.3;

bool TncInUse(const Zorp& z) { return z.set.TncPortOn != 0 && z.tnc.Port1 != nullptr; }
bool GpsSharesTncPort(const Zorp& z) { return z.set.HSPmode != 0; }
bool GpsOnDevicePort(const Zorp& z) { return z.set.GpsDevice != 0 && !GpsSharesTncPort(z); }

DueTime SensorDue(const Zorp& z) { return DueTime{z.loop.SensorTime, z.set.SensorRefreshPeriod}; }

// A station that sends by itself is read once its record waits; one below -3 is asked for it.
bool SensorWaitsForInput(const Zorp& z) { return z.gps.GpsOff || z.set.WxDevice >= -3; }

void ServiceWeatherOrDf(Zorp& z, double now) {
  const int onPort = z.tnc.Port2->Waiting();
  if (onPort > 160) {
    FillDeviceBuffer(z);
    return;
  }
  // What the receiver already moved into the device buffer counts as waiting too: on a busy channel
  // it may take every byte before this step looks at the port.
  const int waiting = onPort + static_cast<int>(z.gps.DeviceBuffer.size());
  if (!IsDue(SensorDue(z), now) || z.gps.GpsOff) return;
  const int needs = z.set.DfDevice != 0 ? 1 : 14;
  if (waiting > needs || z.set.WxDevice < -3) {
    z.loop.SensorTime = now;
    ReadSensorReport(z);
  }
}

const PeriodicStep kSteps[] = {
    {.name = "housekeeping",
     .phase = TurnPhase::BeforeInput,
     .applies = [](const Zorp&) { return true; },
     .due = [](const Zorp& z) { return DueTime{z.loop.NextHousekeep, kHousekeepingPeriod}; },
     .run = [](Zorp& z, double) { Housekeeping(z); }},
    {.name = "pending GPS fix",
     .phase = TurnPhase::BeforeInput,
     .applies = [](const Zorp& z) { return z.gps.LastFixTime != 0; },
     .due = [](const Zorp& z) { return DueTime{z.gps.LastFixTime, kFixWaitsForVtg}; },
     .run = [](Zorp& z, double) { StorePendingFix(z); }},
    {.name = "GPS on the device port",
     .phase = TurnPhase::AfterKeys,
     .applies = [](const Zorp& z) { return GpsOnDevicePort(z) && z.tnc.Port2 && !z.gps.GpsOff; },
     .due = FixCycleDue,
     .run = [](Zorp& z, double) { GpsFixCycle(z); },
     .everyTurn = true},
    {.name = "GPS sharing the TNC port",
     .phase = TurnPhase::AfterKeys,
     .applies = [](const Zorp& z) { return GpsSharesTncPort(z) && TncInUse(z); },
     .due = HspDue,
     .run = [](Zorp& z, double) { HspPoll(z); },
     .everyTurn = true},
    {.name = "weather station or direction finder",
     .phase = TurnPhase::AfterKeys,
     .applies = [](const Zorp& z) { return z.tnc.Port2 && (z.set.WxDevice != 0 || z.set.DfDevice != 0); },
     .due = SensorDue,
     .run = ServiceWeatherOrDf,
     .everyTurn = true,
     .waitsForInput = SensorWaitsForInput},
};

}  // namespace

std::span<const PeriodicStep> PeriodicSteps() { return kSteps; }

void RunPeriodicSteps(Zorp& z, TurnPhase phase, double now) {
  for (const PeriodicStep& step : kSteps) {
    if (step.phase == phase && step.applies(z) && (step.everyTurn || IsDue(step.due(z), now))) step.run(z, now);
  }
}

double NextStepDueIn(const Zorp& z, double now) {
  double soonest = std::numeric_limits<double>::infinity();
  for (const PeriodicStep& step : kSteps) {
    if (!step.applies(z)) continue;
    const double in = SecondsUntilDue(step.due(z), now);
    if (in == 0 && step.waitsForInput && step.waitsForInput(z)) continue;
    soonest = std::min(soonest, in);
  }
  return soonest;
}

}  // namespace zorp
