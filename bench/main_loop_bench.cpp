// Idle main-loop turns: what one simulated day of a quiet station costs (8.6 million turns at the
// virtual platform's 0.01 s slice).
#include <benchmark/benchmark.h>

#include "core/main_loop.h"
#include "core/startup.h"
#include "core/zorp.h"
#include "platform/virtual_platform.h"

namespace {

zorp::LocalTime BenchStart() {
  zorp::LocalTime t;
  t.year = 2026;
  t.month = 6;
  t.day = 15;
  t.hour = 12;
  return t;
}

void BM_IdleTurn(benchmark::State& state) {
  zorp::VirtualPlatform platform(BenchStart(), nullptr);
  zorp::Zorp z(platform);
  zorp::StartOptions options;
  options.OwnCall = "N0CALL";
  options.Settings = {{"TncPortOn", "-1"}, {"TNCport", "COM1:"}};
  zorp::StartUp(z, options);
  for (auto _ : state) zorp::MainTurn(z);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleTurn);

}  // namespace
