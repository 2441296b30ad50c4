#include "app/window_run.h"

#include <cstdio>
#include <exception>

#include "core/error_trap.h"
#include "core/zorp.h"
#include "platform/real_platform.h"
#include "transmit/tnc_link.h"

namespace zorp {

int RunInWindow(const StartOptions& options, const std::string& home, const std::vector<std::string>& shippedDirs) {
  RealPlatform platform(home, shippedDirs);
  if (!platform.OpenWindow()) {
    std::fputs("zorp: cannot open a window (set DISPLAY or use --headless)\n", stderr);
    return 1;
  }
  Zorp z(platform);
  platform.portNames = [&z] {
    return PortNames{{z.set.Com1Device, z.set.Com2Device, z.set.Com3Device, z.set.Com4Device}};
  };
  platform.linkSettings = [&z] { return LinkSettingsFor(z); };
  try {
    StartUp(z, options);
    MainLoop(z);
  } catch (const ProgramEnd&) {
    return 0;
  } catch (const TrapError& e) {
    std::fprintf(stderr, "zorp: failed with error %d (%s)\n", e.number, e.detail.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorp: failed: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace zorp
