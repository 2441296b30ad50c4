// Monitored lines into the receiver. The first byte picks the receive options (filters, TNC kind,
// space mode, sensors on the TNC port), so one corpus explores all of them; the rest are lines
// separated by CR, decoded one after another on the same state, as the TNC would deliver them.
#include <algorithm>

#include "decode/reception.h"
#include "decode/telemetry_page.h"
#include "decode/view_ring.h"
#include "harness.h"

namespace {

void Configure(zorp::fuzz::Rig& r, uint8_t opts) {
  zorp::Zorp& z = r.z;
  z.stn.Line(0) = zorp::PadTo("W1OWN     @221930z4903.50N/07201.75W_Home", 80);
  z.set.OtherBcnsFilter = (opts & 1) ? -1 : 0;  // the ZORP-only filter
  z.rx.SpecialOnly = opts & 2;
  if (opts & 4) z.rx.NetFilter = "NET";
  z.rx.GameMode = opts & 8;
  z.set.SpaceMode = (opts & 16) ? -1 : 0;
  z.set.TNCtype = (opts & 32) ? -1 : 0;
  z.set.HFgate = (opts & 64) ? -1 : 0;
  z.set.JunkFilter = (opts & 64) ? -1 : 0;
  if (opts & 128) {
    z.set.DfPortMode = 66;
    z.set.GpsSource = -1;
    z.set.NetMode = 1;
    z.set.PathLimit = 0;
    z.ui.ScreenMode = "VIEW";
    r.OpenPort(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  zorp::fuzz::Input in(data, size);
  zorp::fuzz::Rig r;
  Configure(r, in.Byte());
  while (!in.Empty() && !r.Ended()) {
    std::string line(in.Until('\r'));
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    r.Run([&] {
      zorp::AddToViewRing(r.z, line);
      zorp::DoRcvPkt(r.z, line);
    });
    r.platform().virtualClock().Advance(1);
  }
  r.Run([&] { zorp::ShowTelemetry(r.z, 1); });
  return 0;
}
