// The full map redraw after the demo station's real start-up, with 100 stations heard around the
// view and the labels at the level the view shows (as the space key leaves them). Anchor: a memset
// of a framebuffer-sized raster.
#include <cstring>

#include "bench_support.h"
#include "core/main_loop.h"
#include "maps/map_view.h"

namespace zorp::bench {
namespace {

void BM_RedrawHundredStations(benchmark::State& state) {
  BenchRig b("redraw");
  StartDemoStation(b);
  Zorp& z = b.z;
  ScriptedChannel& ch = b.platform.channel(1);
  for (int i = 0; i < 100; ++i) ch.input += StationReport(i, 0);
  while (!ch.input.empty() || z.tnc.TNCbuffer.find('\r') != std::string::npos) {
    ReceiveStep(z);
    b.platform.virtualClock().Advance(0.5);
  }
  b.platform.PushKey(" ");  // back to the map, labels at the view's level
  MainTurn(z);
  state.counters["stations"] = z.stn.StnCount;
  if (z.stn.StnCount < 100) {
    state.SkipWithError("the 100 stations were not all heard");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  long redraws = 0;
  for (auto _ : state) {
    Redraw(z);
    ++redraws;
  }
  const double perRedraw = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / redraws;
  std::vector<uint8_t> raster(static_cast<size_t>(Framebuffer::Width) * 350);
  const double perMemset = SecondsPerCall([&] {
    std::memset(raster.data(), redraws & 15, raster.size());
    benchmark::ClobberMemory();
  });
  Record({"full map redraw, 100 stations", "ms", perRedraw * 1e3, "memset of the framebuffer", perRedraw / perMemset,
          0.3, false});
}
BENCHMARK(BM_RedrawHundredStations)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp::bench
