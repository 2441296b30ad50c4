#include "app/window_run.h"

#include <cstdio>
#include <exception>

#include "core/error_trap.h"
#include "core/quit.h"
#include "core/zorp.h"
#include "platform/quit_signals.h"
#include "platform/real_platform.h"
#include "storage/port_questions.h"

namespace zorp {

int RunInWindow(const StartOptions& options, const std::string& home, const std::vector<std::string>& shippedDirs) {
  // Before the window: SDL then leaves these signals to the program.
  InstallQuitSignals();
  RealPlatform platform(home, shippedDirs);
  if (!platform.OpenWindow()) {
    std::fputs("zorp: cannot open a window (set DISPLAY or use --headless)\n", stderr);
    return 1;
  }
  Zorp z(platform);
  platform.portNames = [&z] { return PortNamesOf(z.set); };
  bool running = false;  // start-up is over: there is a picture to save and a TNC to restore
  try {
    StartUp(z, options);
    running = true;
    MainLoop(z);
  } catch (const ProgramEnd& end) {
    if (!end.quitSaves || !running) return 0;
    // The window's close button or a quit signal: the operator's eXit, without the question.
    std::fputs("zorp: closing: the TNC is restored and the backup saved, as eXit does\n", stderr);
    platform.SetClosing();
    try {
      ExitOnRequest(z);
    } catch (const ProgramEnd&) {
      std::fputs("zorp: closed at once on a second request\n", stderr);
    } catch (const TrapError& e) {
      std::fprintf(stderr, "zorp: the exit failed with error %d (%s)\n", e.number, e.detail.c_str());
      return 1;
    } catch (const ResumeMainLoop&) {
      std::fputs("zorp: the exit was abandoned on the diagnostic screen\n", stderr);
      return 1;
    }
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
