// An idle simulated day through the scenario player, TNC port on: start-up with an own call, then
// nothing but the main loop's idle turns and housekeeping for 86,400 virtual seconds. Anchor: the
// bare loop of the same number of turns that only advances the virtual clock and looks at it.
#include "app/player.h"
#include "app/scenario.h"
#include "bench_support.h"
#include "platform/linux_files.h"

namespace zorp::bench {
namespace {

constexpr double kDay = 86400;

void BM_IdleDay(benchmark::State& state) {
  TempHome home("day");
  const ParsedScenario parsed = ParseScenario("CLOCK 2026-12-22 00:00:00\nCALL N0CALL\nAT 86400\nQUIT\n");
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    PlayerOptions options;
    options.dumpDir = home.path() + "/dump";
    Player player(parsed.scenario, options,
                  std::make_unique<LinuxFiles>(home.path(), std::vector<std::string>{ZORP_SOURCE_DATA}));
    player.Run();
  }
  const double perDay = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
  const double turns = kDay / VirtualPlatform(test::TestStart(), nullptr).slice;
  VirtualPlatform bare(test::TestStart(), nullptr);
  long long n = 0;
  bare.onIdle = [&] { ++n; };
  const auto bareStart = std::chrono::steady_clock::now();
  while (bare.clock().Elapsed() < kDay && !bare.Ending()) {
    benchmark::DoNotOptimize(bare.clock().Timer());
    bare.Idle();
  }
  const double bareDay = std::chrono::duration<double>(std::chrono::steady_clock::now() - bareStart).count();
  state.counters["turns"] = static_cast<double>(n);
  state.counters["us_per_turn"] = perDay / turns * 1e6;
  Record({"idle simulated day (player)", "s", perDay, "bare loop of as many turns", perDay / bareDay, 60, false});
}
BENCHMARK(BM_IdleDay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zorp::bench
