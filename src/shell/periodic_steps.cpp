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

bool GpsOnDevicePort(const Zorp& z) { return z.set.GpsDevice != 0 && !GpsSharesTncPort(z); }

DueTime SensorDue(const Zorp& z) { return DueTime{z.loop.SensorTime, z.set.SensorRefreshPeriod}; }

// Whether a reading has what it needs: a station that sends by itself its record, one below -3 (it is
// asked) nothing. What the receiver already moved into the device buffer counts as waiting too: on a
// busy channel it may take every byte before the step looks at the port.
bool SensorDataReady(const Zorp& z, int onPort) {
  const int waiting = onPort + static_cast<int>(z.gps.DeviceBuffer.size());
  return z.set.WxDevice < -3 || waiting > (z.set.DfDevice != 0 ? 1 : 14);
}

bool SensorWaitsForInput(const Zorp& z) { return z.gps.GpsOff || !SensorDataReady(z, z.tnc.Port2->Waiting()); }

void ServiceWeatherOrDf(Zorp& z, double now) {
  const int onPort = z.tnc.Port2->Waiting();
  if (onPort > 160) {
    FillDeviceBuffer(z);
    return;
  }
  if (!IsDue(SensorDue(z), now) || z.gps.GpsOff || !SensorDataReady(z, onPort)) return;
  z.loop.SensorTime = now;
  ReadSensorReport(z);
}

const PeriodicStep kSteps[] = {
    {.name = "housekeeping",
     .phase = TurnPhase::BeforeInput,
     .applies = [](const Zorp&) { return true; },
     .due =
         [](const Zorp& z) {
           return DueTime{z.loop.NextHousekeep, kHousekeepingPeriod};
         },
     .run = [](Zorp& z, double) { Housekeeping(z); }},
    {.name = "pending GPS fix",
     .phase = TurnPhase::BeforeInput,
     .applies = [](const Zorp& z) { return z.gps.LastFixTime != 0; },
     .due =
         [](const Zorp& z) {
           return DueTime{z.gps.LastFixTime, kFixWaitsForVtg};
         },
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
    if (!step.applies(z) || (step.waitsForInput && step.waitsForInput(z))) continue;
    soonest = std::min(soonest, SecondsUntilDue(step.due(z), now));
  }
  return soonest;
}

}  // namespace zorp
