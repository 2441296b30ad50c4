// One simulated day of an idle console on the virtual clock: start-up with an own call, then the main
// loop until the clock has run 86400 s. What it measures is the cost of the loop's idle turns and
// housekeeping, which decides how fast long scenarios play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/error_trap.h"
#include "core/startup.h"
#include "core/zorp.h"
#include "platform/linux_files.h"
#include "platform/virtual_platform.h"

namespace {

using namespace zorp;

void IdleDay(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path home = fs::temp_directory_path() / ("zorp-bench-" + std::to_string(::getpid()));
  fs::create_directories(home);
  const double slice = static_cast<double>(state.range(0)) / 1000.0;
  long long turns = 0;
  for (auto _ : state) {
    LocalTime start;
    start.year = 2026;
    start.month = 12;
    start.day = 22;
    VirtualPlatform vp(start, std::make_unique<LinuxFiles>(home.string(), std::vector<std::string>{ZORP_SOURCE_DATA}));
    vp.slice = slice;
    Zorp z(vp);
    vp.onIdle = [&] {
      ++turns;
      if (vp.clock().Elapsed() >= 86400.0) throw ProgramEnd{false};
    };
    StartOptions options;
    options.OwnCall = "N0CALL";
    try {
      StartUp(z, options);
      MainLoop(z);
    } catch (const ProgramEnd&) {
    }
  }
  state.counters["idle_turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
  fs::remove_all(home);
}

// The argument is the virtual slice in milliseconds: 10 is the player's.
BENCHMARK(IdleDay)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
