// The channel-load report: packets heard since the last report as a percentage on the prompt row.
#include "shell/channel_load.h"

#include <cmath>

#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"

namespace zorp {

int LoadPercent(double count, double elapsed) {
  // A clock that went back over midnight gives a negative span: no figure rather than a wrong one.
  if (!(elapsed > 0) || elapsed >= 600) return -1;
  return ClampToInt(std::floor(count * 200 / elapsed));
}

void ChannelLoad(Zorp& z) {
  LoopState& l = z.loop;
  const double now = z.io.clock().Timer();
  const int load = LoadPercent(l.PacketCount, now - l.LastLoadTime);
  if (load > 30 && !z.ui.ScreenOff) {
    Framebuffer& fb = z.io.screen();
    fb.TextAt(z.ui.ScreenRows - 2, 62, " Channel Load" + NumText(load) + " %", fb.Foreground(), 0);
  }
  l.LastLoadTime = now;
  l.PacketCount = 0;
}

}  // namespace zorp
