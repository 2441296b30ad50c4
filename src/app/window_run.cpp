// A windowed run: platform, web guest, start-up and main loop, and how it ends (the eXit on a close).
#include "app/window_run.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/dump.h"
#include "base/error_trap.h"
#include "base/notices.h"
#include "base/state/zorp.h"
#include "platform/quit_signals.h"
#include "sdl/real_platform.h"
#include "shell/quit.h"
#include "storage/port_questions.h"
#include "transmit/tnc_link.h"

namespace zorp {

// The note slot is 43 columns: the whole path when it fits, else the name and where it is.
std::string ScreenshotNote(const std::string& path, const std::string& error, const std::string& home,
                           const std::string& userHome) {
  if (path.empty()) return "Screenshot failed: " + error;
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string dir = std::filesystem::path(path).parent_path().string();
  std::string shown = path;
  if (!userHome.empty() && path.rfind(userHome + "/", 0) == 0) shown = "~" + path.substr(userHome.size());
  if (("Saved " + shown).size() <= kNoteWidth) return "Saved " + shown;
  return "Saved " + name + (dir == home ? " in the home" : "");
}

namespace {

void ShowScreenshotNote(Zorp& z, const std::string& path, const std::string& error) {
  const char* user = std::getenv("HOME");
  ShowSlot(z, Slot::WideTop, ScreenshotNote(path, error, z.io.files().HomeDir(), user ? user : ""));
  if (!path.empty()) std::printf("zorp: screenshot %s\n", path.c_str());
  else std::fprintf(stderr, "zorp: screenshot failed: %s\n", error.c_str());
  std::fflush(stdout);
}

// At the end, for the operator and the benchmarks: how many lines the program itself took from
// its TNC (a feed that says it sent more was not wholly heard).
void TellLinesHeard(const Zorp& z) {
  if (z.loop.LinesHeard > 0) std::fprintf(stderr, "zorp: %lld lines heard on the TNC port\n", z.loop.LinesHeard);
}

}  // namespace

int RunInWindow(const StartOptions& options, const std::string& home, const std::vector<std::string>& shippedDirs,
                const ServeRequest* serve) {
  // Before the window: SDL then leaves these signals to the program.
  InstallQuitSignals();
  RealPlatform platform(home, shippedDirs);
  const bool window = platform.OpenWindow();
  if (!window && !serve) {
    std::fputs("zorp: cannot open a window (set DISPLAY or use --headless)\n", stderr);
    return 1;
  }
  if (!window) platform.GoWithoutWindow();
  std::unique_ptr<RealPlatform::Guest> web;
  if (serve) {
    std::string error;
    web = ServeStation(platform, *serve, home, error);
    if (!web) {
      std::fprintf(stderr, "zorp: %s\n", error.c_str());
      return 1;
    }
    std::printf("zorp: serving %s%s\n", ServedUrl(*web).c_str(),
                window ? "" : " (no display: the page is the only screen)");
    std::fflush(stdout);
  }
  Zorp z(platform);
  platform.OnScreenshot(
      [&z](const std::string& path, const std::string& error) { ShowScreenshotNote(z, path, error); });
  platform.portNames = [&z] { return PortNamesOf(z.set); };
  platform.linkSettings = [&z] { return LinkSettingsFor(z); };
  bool running = false;  // start-up is over: there is a picture to save and a TNC to restore
  try {
    StartUp(z, options);
    running = true;
    MainLoop(z);
  } catch (const ProgramEnd& end) {
    if (!end.failure.empty()) {
      std::fprintf(stderr, "zorp: %s\n", EscapeControls(end.failure).c_str());
      return 1;
    }
    if (!end.quitSaves || !running) {
      if (running) TellLinesHeard(z);
      return 0;
    }
    // The window's close button or a quit signal: the operator's eXit, without the question.
    TellLinesHeard(z);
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
