// The full map redraw of the shipped Boston map at range 32: vectors, labels, centre marks and the
// stations, with the map already in its slot (the common case when panning and zooming).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/zorp.h"
#include "maps/map_list.h"
#include "maps/map_view.h"
#include "platform/linux_files.h"
#include "platform/virtual_platform.h"

namespace {

using namespace zorp;

void BM_RedrawMetroMap(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path home = fs::temp_directory_path() / ("zorp-bench-map-" + std::to_string(::getpid()));
  fs::create_directories(home);
  VirtualPlatform vp(LocalTime{}, std::make_unique<LinuxFiles>(home.string(), std::vector<std::string>{ZORP_SOURCE_DATA}));
  Zorp z(vp);
  SetupScreenGeometry(z);
  LoadMapList(z);
  z.set.ViewLat = 42.36;
  z.set.ViewLon = 71.06;
  z.set.ViewRange = 32;
  Redraw(z);  // loads the map once
  for (auto _ : state) Redraw(z);
  state.SetItemsProcessed(state.iterations());
  fs::remove_all(home);
}
BENCHMARK(BM_RedrawMetroMap)->Unit(benchmark::kMillisecond);

}  // namespace
