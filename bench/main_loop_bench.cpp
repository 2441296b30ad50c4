// Idle main-loop turns: what one simulated day of a quiet station costs (8.6 million turns at the
// virtual platform's 0.01 s slice).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/main_loop.h"
#include "core/startup.h"
#include "core/zorp.h"
#include "platform/linux_files.h"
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
  namespace fs = std::filesystem;
  // Start-up reads the shipped map list and draws its map.
  const fs::path home = fs::temp_directory_path() / ("zorp-bench-turn-" + std::to_string(::getpid()));
  fs::create_directories(home);
  zorp::VirtualPlatform platform(BenchStart(), std::make_unique<zorp::LinuxFiles>(
                                                   home.string(), std::vector<std::string>{ZORP_SOURCE_DATA}));
  zorp::Zorp z(platform);
  zorp::StartOptions options;
  options.OwnCall = "N0CALL";
  options.Settings = {{"TncPortOn", "-1"}, {"TNCport", "COM1:"}};
  zorp::StartUp(z, options);
  for (auto _ : state) zorp::MainTurn(z);
  state.SetItemsProcessed(state.iterations());
  fs::remove_all(home);
}
BENCHMARK(BM_IdleTurn);

}  // namespace
