// Feeds arbitrary monitored lines to the receiver. The first byte picks the receive options (filters,
// TNC kind, space mode, sensors on the TNC port), so one corpus explores all of them; the rest are
// lines separated by CR, decoded one after another on the same state, as the TNC would deliver them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text.h"
#include "decode/reception.h"
#include "decode/view_ring.h"
#include "platform/virtual_platform.h"
#include "core/zorp.h"

namespace {

zorp::LocalTime Start() {
  zorp::LocalTime t;
  t.year = 2026;
  t.month = 12;
  t.day = 22;
  t.hour = 14;
  t.minute = 30;
  return t;
}

void Configure(zorp::Zorp& z, uint8_t opts) {
  z.stn.Line(0) = zorp::PadTo("W1OWN     @221930z4903.50N/07201.75W_Home", 80);
  z.rx.ZorpOnly = opts & 1;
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
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // One platform for the run (its screen and clock carry nothing the receiver reads back); a fresh
  // program state for every input, so each input replays on its own.
  static zorp::VirtualPlatform platform(Start(), nullptr);
  platform.channel(1).written.clear();
  zorp::Zorp z(platform);
  Configure(z, data[0]);
  if (data[0] & 128) z.tnc.Port1 = platform.OpenPort("COM1:", 4800);
  std::string line;
  for (size_t i = 1; i <= size; ++i) {
    if (i == size || data[i] == '\r') {
      line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
      zorp::AddToViewRing(z, line);
      zorp::DoRcvPkt(z, line);
      platform.virtualClock().Advance(1);
      line.clear();
    } else {
      line += static_cast<char>(data[i]);
    }
  }
  return 0;
}
