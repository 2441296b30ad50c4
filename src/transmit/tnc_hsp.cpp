// The time-shared port: one serial port serves the TNC and a GPS through an external switch driven by
// the port's DTR line (on: the TNC, off: the GPS). The GPS never holds the port for long, so the TNC's
// traffic waits in the platform's receive buffer meanwhile.
#include "base/notices.h"
#include "base/state/zorp.h"
#include "transmit/detail/tnc_write.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr double kGpsHoldSeconds = 2;

}  // namespace

void HspSwitch(Zorp& z, bool toGps) {
  TncState& t = z.tnc;
  if (!t.Port1) return;
  if (toGps) {
    t.Port1->SetDtr(false);
    t.HspOnGps = true;
    t.HspStart = z.io.clock().Timer();
    ShowSlot(z, Slot::Top, "Toggling for NMEA...");
    if (z.set.HSPmode == -2) detail::WriteTnc(z, "\x05");  // the ESP switch also listens for Ctrl-E
    return;
  }
  t.Port1->SetDtr(true);
  t.Port1->SetRts(true);
  t.HspOnGps = false;
  ShowSlot(z, Slot::WideTop, "HSP returned to TNC...");  // longer than the top slot
  t.HspReturn = z.io.clock().Timer();
  TncPause(z, 0.1);
  // What the switch let through while it changed over is neither GPS nor TNC.
  const int waiting = t.Port1->Waiting();
  if (waiting > 0) t.Port1->Read(waiting);
}

bool TncInUse(const Zorp& z) { return z.set.TncPortOn != 0 && z.tnc.Port1 != nullptr; }

bool GpsSharesTncPort(const Zorp& z) { return z.set.HSPmode != 0; }

DueTime HspDue(const Zorp& z) {
  const TncState& t = z.tnc;
  return t.HspOnGps ? DueTime{t.HspStart, kGpsHoldSeconds} : DueTime{t.HspReturn, z.set.SensorRefreshPeriod};
}

void HspPoll(Zorp& z) {
  TncState& t = z.tnc;
  if (!t.Port1) return;
  const double now = z.io.clock().Timer();
  if (!IsDue(HspDue(z), now)) return;
  if (t.HspOnGps) {
    HspSwitch(z, false);
    ShowSlot(z, Slot::Top, "HSP PORT TIME OUT...");
  } else if (z.ui.ScreenPage == Page::View) {
    // The VIEW screen shows the TNC's raw traffic: the GPS waits until it is closed.
    t.HspReturn = now;
  } else {
    HspSwitch(z, true);
  }
}

}  // namespace zorp
