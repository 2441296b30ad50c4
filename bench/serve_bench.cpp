// What the web page costs the station per picture it is sent: the changed rectangles found and
// coded (serve/screen_feed.h) after a full map redraw of the demo station at another range (every
// line of the map moves), and after a one-cell change (the clock's second). Anchor: a memset of a
// framebuffer-sized raster.
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "maps/map_view.h"
#include "serve/screen_feed.h"
#include "shell/main_loop.h"

namespace zorp::bench {
namespace {

double MemsetSeconds() {
  std::vector<uint8_t> raster(static_cast<size_t>(Framebuffer::Width) * 350);
  int n = 0;
  return SecondsPerCall([&] {
    std::memset(raster.data(), ++n & 15, raster.size());
    benchmark::ClobberMemory();
  });
}

void BM_FeedAfterRedraw(benchmark::State& state) {
  BenchRig b("serve-redraw");
  StartDemoStation(b);
  Framebuffer& fb = b.platform.screen();
  ScreenFeed feed;
  feed.Update(fb);
  size_t bytes = 0;
  int turn = 0;
  const auto redraw = [&] {
    b.z.set.ViewRange = (++turn & 1) ? 16 : 32;
    Redraw(b.z);
    fb.Generation();
  };
  const auto measure = [&] {
    redraw();
    bytes = feed.Update(fb).size();
  };
  for (auto _ : state) measure();
  const double redrawAndFeed = SecondsPerCall(measure);
  const double redrawOnly = SecondsPerCall(redraw);
  const double perFeed = std::max(0.0, redrawAndFeed - redrawOnly);
  state.counters["message bytes"] = static_cast<double>(bytes);
  Record({"picture message after a full map redraw", "ms", perFeed * 1e3, "memset of the framebuffer",
          perFeed / MemsetSeconds(), 1.0, false});
  Record({"size of that message", "kB", static_cast<double>(bytes) / 1024, "", 0, 40, false});
}
BENCHMARK(BM_FeedAfterRedraw)->Unit(benchmark::kMillisecond);

void BM_FeedAfterOneCell(benchmark::State& state) {
  Framebuffer fb;
  fb.Cls();
  ScreenFeed feed;
  feed.Update(fb);
  size_t bytes = 0;
  char c = '0';
  const auto measure = [&] {
    c = c == '9' ? '0' : static_cast<char>(c + 1);
    fb.TextAt(1, 79, std::string(1, c), 15);
    bytes = feed.Update(fb).size();
  };
  for (auto _ : state) measure();
  const double perFeed = SecondsPerCall(measure);
  state.counters["message bytes"] = static_cast<double>(bytes);
  Record({"picture message after a one-cell change", "us", perFeed * 1e6, "memset of the framebuffer",
          perFeed / MemsetSeconds(), 100, false});
}
BENCHMARK(BM_FeedAfterOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorp::bench
