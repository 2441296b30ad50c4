// The growth table (docs/PERFORMANCE.md): decoding and the full redraw with 10 and 100 stations
// heard and with a constant turnover of 1,000 calls through the table, and memory over a simulated
// week of the demo traffic plus that turnover.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "app/player.h"
#include "app/scenario.h"
#include "bench_support.h"
#include "maps/map_view.h"
#include "platform/linux_files.h"
#include "shell/main_loop.h"

namespace zorp::bench {
namespace {

constexpr double kNoTarget = std::numeric_limits<double>::quiet_NaN();

void Drain(BenchRig& b, long& lines) {
  ScriptedChannel& ch = b.platform.channel(1);
  // Both tests are needed: bytes may still wait on the channel, or whole lines may already sit in
  // TNCbuffer. A tail without CR does not keep the loop going. The count is added to the caller's,
  // not reset.
  while (!ch.input.empty() || b.z.tnc.TNCbuffer.find('\r') != std::string::npos) {
    ReceiveStep(b.z);
    ++lines;
  }
  ch.written.clear();
}

// All sizes above 100 share one label, and the label is part of the figure's name, so a second
// such size would overwrite the first one's row.
std::string Label(int calls) { return calls > 100 ? "turnover of 1,000 calls" : std::to_string(calls) + " stations"; }

// Passes over `calls` stations' reports: each pass one report from each, all of them moves.
void BM_DecodeGrowth(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  BenchRig b("growth-decode");
  StartDemoStation(b);
  ScriptedChannel& ch = b.platform.channel(1);
  long lines = 0;
  int pass = 0;
  for (int i = 0; i < calls; ++i) ch.input += StationReport(i, pass);
  Drain(b, lines);
  if (b.z.stn.StnCount < std::min(calls, 100)) {
    state.SkipWithError("the stations were not heard");
    return;
  }
  lines = 0;
  std::string all;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ++pass;
    for (int i = 0; i < calls; ++i) ch.input += StationReport(i, pass);
    Drain(b, lines);
    b.platform.virtualClock().Advance(1);
  }
  const double perLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / lines;
  for (int i = 0; i < calls; ++i) all += StationReport(i, 0);
  const auto splitAll = [&] {
    long n = 0;
    for (const char* p = all.data(); (p = static_cast<const char*>(std::memchr(p, '\r', all.data() + all.size() - p)));
         ++p)
      ++n;
    benchmark::DoNotOptimize(n);
  };
  const double anchor = SecondsPerCall(splitAll) / calls;
  state.SetItemsProcessed(lines);
  state.counters["rows"] = b.z.stn.StnCount;
  Record(
      {"growth: decoding, " + Label(calls), "lines/s", 1 / perLine, "memchr line split", perLine / anchor, kNoTarget});
}
BENCHMARK(BM_DecodeGrowth)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RedrawGrowth(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  BenchRig b("growth-redraw");
  StartDemoStation(b);
  long lines = 0;
  for (int pass = 0; pass < (calls > 100 ? 3 : 1); ++pass)
    for (int i = 0; i < calls; ++i) {
      b.platform.channel(1).input += StationReport(i, pass);
      Drain(b, lines);
      b.platform.virtualClock().Advance(0.5);
    }
  b.platform.PushKey(" ");
  MainTurn(b.z);
  state.counters["rows"] = b.z.stn.StnCount;
  if (b.z.stn.StnCount < std::min(calls, 100)) {
    state.SkipWithError("the stations were not heard");
    return;
  }
  // With a turnover, each redraw follows the next ten calls of the 1,000 heard (untimed): the table
  // it draws has new rows, with positions not read before, in place of the oldest.
  long redraws = 0;
  int next = 0, pass = 3;
  double seconds = 0;
  for (auto _ : state) {
    if (calls > 100) {
      for (int k = 0; k < 10; ++k, ++next) {
        if (next == calls) next = 0, ++pass;
        b.platform.channel(1).input += StationReport(next, pass);
      }
      Drain(b, lines);
    }
    const auto start = std::chrono::steady_clock::now();
    Redraw(b.z);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++redraws;
  }
  const double perRedraw = seconds / static_cast<double>(redraws);
  std::vector<uint8_t> raster(static_cast<size_t>(Framebuffer::Width) * 350);
  const double anchor = SecondsPerCall([&] {
    std::memset(raster.data(), redraws & 15, raster.size());
    benchmark::ClobberMemory();
  });
  Record({"growth: redraw, " + Label(calls), "ms", perRedraw * 1e3, "memset of the framebuffer", perRedraw / anchor,
          kNoTarget});
}
BENCHMARK(BM_RedrawGrowth)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The first two fields of statm count pages, so 5,000 resident pages of 4,096 bytes give 20.48 MB.
// An unreadable file gives 0.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// Counts allocated blocks only; memory freed but kept by the allocator shows in ResidentMb
// instead.
double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / 1e6; }

// A week of the demo traffic on the simulated TNC, with a report from one of 1,000 other calls every
// 30 s on top, through the scenario player; the heap in use beyond what start-up left is taken at
// the end of each day.
void BM_WeekMemory(benchmark::State& state) {
  constexpr double kDay = 86400;
  for (auto _ : state) {
    TempHome home("week");
    const ParsedScenario parsed = ParseScenario("CLOCK 2026-12-22 00:00:00\nCALL N0CALL\nSET TNCport sim:\nAT " +
                                                std::to_string(7 * kDay + 60) + "\nQUIT\n");
    PlayerOptions options;
    options.dumpDir = home.path() + "/dump";
    Player player(parsed.scenario, options,
                  std::make_unique<LinuxFiles>(home.path(), std::vector<std::string>{ZORP_SOURCE_DATA}));
    VirtualPlatform& vp = player.platform();
    auto played = vp.onIdle;
    double nextReport = 30, nextDay = kDay;
    int report = 0;
    std::vector<double> heap;
    double startHeap = -1;
    vp.onIdle = [&] {
      if (startHeap < 0) startHeap = HeapMb();  // start-up is over at the first idle turn
      played();
      const double now = vp.clock().Elapsed();
      if (now >= nextReport) {
        nextReport += 30;
        vp.channel(1).input += StationReport(report % 1000, report / 1000);
        ++report;
      }
      if (now >= nextDay) {
        nextDay += kDay;
        heap.push_back(HeapMb() - startHeap);
      }
    };
    player.Run();
    for (size_t d = 0; d < heap.size(); ++d) {
      state.counters["heap_MB_day" + std::to_string(d + 1)] = heap[d];
      Record({"growth: heap over a week, day " + std::to_string(d + 1), "MB", heap[d], "over the heap after start-up",
              0, kNoTarget});
    }
    state.counters["stations"] = player.zorp().stn.StnCount;
  }
  state.counters["resident_MB"] = ResidentMb();
}
BENCHMARK(BM_WeekMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zorp::bench
