// zorp: parse the command line, pick the platform, run the program, report how it ended.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/home_paths.h"
#include "app/player.h"
#include "app/window_run.h"
#include "platform/linux_files.h"
#include "platform/text_files.h"
#include "serve/serve_station.h"

using namespace zorp;

namespace {

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "zorp: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!cl.error.empty()) return Fail(cl.error + " (zorp --help shows the usage)", 2);
  if (cl.help) return std::fputs(UsageText().c_str(), stdout), 0;
  if (cl.version) return std::puts("zorp " ZORP_VERSION), 0;

  // The home is created on first start; the shipped tree sits below it in every lookup.
  const std::string home = HomeDir(cl.home, cl.demo);
  std::string why;
  if (!EnsureHome(home, why)) return Fail("cannot use the home directory " + home + ": " + why, 1);
  // A save killed while it wrote left its temporary copy; the saved files themselves are whole.
  RemoveStaleTemporaries(home);
  const std::vector<std::string> shipped = ShippedDataDirs(cl.data);
  if (!cl.data.empty() && shipped.empty()) return Fail("no data directory " + cl.data, 1);

  if (!cl.serveSecret.empty()) return SetSecretFromInput(home, cl.serveSecret);
  if (cl.headless) {
    PlayerOptions player;
    player.dumpDir = cl.dump.empty() ? home + "/dump" : cl.dump;
    player.seed = cl.seed;
    player.start = StartOptionsFrom(cl);
    return PlayScript(cl.script, home, shipped, player);
  }
  // A demo home keeps whatever configuration the operator saved there.
  const bool configured = cl.demo && LinuxFiles(home, {}).Exists("\\CFIG821." + cl.configExtension);
  ServeRequest serve{cl.serveAddress, cl.servePort};
  return RunInWindow(StartOptionsFrom(cl, configured), home, shipped, cl.serve ? &serve : nullptr);
}
