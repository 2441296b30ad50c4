// Monitored lines into the receiver. The first byte picks the receive options (filters, TNC kind,
// space mode, sensors on the TNC port), so one corpus explores all of them; the rest are lines
// separated by CR, decoded one after another on the same state, as the TNC would deliver them.
// Then the same bytes arrive on the TNC port of a station that already holds stations, in pieces the
// input chooses (after the options byte), and take the main loop's receive step: the line assembly,
// the decoder and the store of what it decoded, which merges into existing rows.
#include <algorithm>

#include "decode/reception.h"
#include "decode/telemetry_page.h"
#include "decode/view_ring.h"
#include "harness.h"

namespace {

void Configure(zorp::fuzz::Rig& r, uint8_t opts) {
  zorp::Zorp& z = r.z;
  z.stn.Line(0) = zorp::PadTo("N1OWNR    @221930z4903.50N/07201.75W_Home", 80);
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
    z.ui.ScreenPage = zorp::Page::View;
    r.OpenPort(1);
  }
}

// Stations already in the table (call, kind, stamp, position in columns 19-36, symbol), some of them with the calls the
// seeds use, so that a report merges into a row (its position, course, symbol and comment kept or replaced) as well as
// making a new one.
constexpr const char* kHeld[] = {
    "N0TEST    @221925z4231.50N/07129.00W>Mobile",
    "K1ABC     !221910z4229.75N/07131.20W#PHG5360 relay",
    "N0TEST-9  /221900z4230.10N/07130.40Wk090/045",
    "K1ABC-7   =221850z4228.00N/07133.00W_",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  zorp::fuzz::Input in(data, size);
  const uint8_t opts = in.Byte();
  const zorp::fuzz::Input whole = in;
  zorp::fuzz::Rig r;
  Configure(r, opts);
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

  zorp::fuzz::Input again = whole;
  zorp::fuzz::Pieces pieces(again);
  zorp::fuzz::Rig port;
  Configure(port, opts);
  zorp::Zorp& z = port.z;
  for (const char* line : kHeld) z.stn.Line(++z.stn.StnCount) = zorp::PadTo(line, 80);
  port.OpenPort(1);
  for (std::string_view piece : pieces.Split(again.Rest())) {
    port.Deliver(1, piece);
    zorp::fuzz::ReceiveWaiting(port);
    if (port.Ended()) break;
  }
  return 0;
}
