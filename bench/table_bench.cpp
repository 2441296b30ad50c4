// The station table at scale: decoding as rows and distinct calls grow (the growth table), the
// backup of a full 100,000-row table saved and reloaded, the full redraw with 10,000 stations on the
// map, and the resident size of a process holding 100,000 rows.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "bench_support.h"
#include "maps/map_view.h"
#include "realistic_corpus.h"
#include "shell/main_loop.h"
#include "storage/backup.h"

namespace zorp::bench {
namespace {

constexpr double kNoTarget = std::numeric_limits<double>::quiet_NaN();

std::string Thousands(long n) {
  std::string s = std::to_string(n);
  for (int at = static_cast<int>(s.size()) - 3; at > 0; at -= 3) s.insert(static_cast<size_t>(at), ",");
  return s;
}

// One cell of the growth table: the realistic mix from `calls` calls into a table of `rows` rows,
// the screen dozing; a warm-up pass, then one timed pass of 200,000 lines.
void BM_TableGrowth(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)), calls = static_cast<int>(state.range(1));
  BenchRig b("table-growth");
  StartDemoStation(b, rows);
  Doze(b);
  const std::string all = Joined(RealisticCorpus(calls, 200000, 7));
  ReceiveAll(b, all);
  long lines = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) lines += ReceiveAll(b, all);
  const double perLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / lines;
  state.counters["rows_held"] = b.z.stn.StnCount;
  state.SetItemsProcessed(lines);
  char name[96];
  std::snprintf(name, sizeof name, "growth: %7s rows, %7s calls", Thousands(rows).c_str(), Thousands(calls).c_str());
  Record({name, "lines/s", 1 / perLine, "memchr line split", perLine / MemchrSplitPerLine(all), kNoTarget});
}
BENCHMARK(BM_TableGrowth)
    ->ArgsProduct({{101, 1000, 10000, 100000}, {100, 1000, 10000, 100000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A report from station i of n spread over the demo view (a 100 x 100 grid), so every one plots.
std::string SpreadReport(int i) {
  const double lat = 38.35 + 0.56 * (i % 100) / 100.0, lon = 90.0 + 0.6 * (i / 100 % 100) / 100.0;
  char buf[96];
  std::snprintf(buf, sizeof buf, ">ZORP,WIDE2-1:!%02d%05.2fN/%03d%05.2fW-Station %d\r", static_cast<int>(lat),
                (lat - static_cast<int>(lat)) * 60, static_cast<int>(lon), (lon - static_cast<int>(lon)) * 60, i);
  return CorpusCall(i) + buf;
}

void FillTable(BenchRig& b, int stations) {
  std::string fill;
  for (int i = 0; i < stations; ++i) fill += SpreadReport(i);
  ReceiveAll(b, fill);
}

void BM_BackupHundredThousandRows(benchmark::State& state) {
  BenchRig b("table-backup");
  StartDemoStation(b, 100000);
  Doze(b);
  FillTable(b, 99999);
  Zorp& z = b.z;
  if (z.stn.StnCount != 99999) {
    state.SkipWithError("the table was not filled");
    return;
  }
  double best = 1e30;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    z.ui.FileName = "BAKS\\BACKUP.BK";
    SaveBackup(z, false);
    z.ui.FileName = "BAKS\\BACKUP.BK";
    LoadBackup(z, 'L');
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["rows_reloaded"] = z.stn.StnCount;
  if (z.stn.StnCount != 99999) state.SkipWithError("the reload lost rows");
  // Anchor: the same bytes written to a file and read back.
  const std::string path = b.home.path() + "/anchor.bin";
  std::ifstream probe(b.home.path() + "/BAKS/BACKUP.BK", std::ios::binary | std::ios::ate);
  const std::string bytes(static_cast<size_t>(probe.tellg()), 'x');
  const double anchor = SecondsPerCall([&] {
    { std::ofstream(path, std::ios::binary) << bytes; }
    std::ifstream in(path, std::ios::binary);
    std::string back(bytes.size(), '\0');
    in.read(back.data(), static_cast<std::streamsize>(back.size()));
    benchmark::DoNotOptimize(back);
  });
  Record({"backup save + reload, 100,000 rows", "s", best, "write + read of as many bytes", best / anchor, 1.0, false});
}
BENCHMARK(BM_BackupHundredThousandRows)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RedrawTenThousandStations(benchmark::State& state) {
  BenchRig b("table-redraw");
  StartDemoStation(b, 10001);
  FillTable(b, 10000);
  b.platform.PushKey(" ");
  MainTurn(b.z);
  state.counters["stations"] = b.z.stn.StnCount;
  if (b.z.stn.StnCount != 10000) {
    state.SkipWithError("the 10,000 stations were not all heard");
    return;
  }
  double perRedraw = 0;
  for (auto _ : state) perRedraw = SecondsPerCall([&] { Redraw(b.z); });
  std::vector<uint8_t> raster(static_cast<size_t>(Framebuffer::Width) * 350);
  const double perMemset = SecondsPerCall([&] {
    std::memset(raster.data(), 7, raster.size());
    benchmark::ClobberMemory();
  });
  Record({"full map redraw, 10,000 stations", "ms", perRedraw * 1e3, "memset of the framebuffer", perRedraw / perMemset,
          20, false});
}
BENCHMARK(BM_RedrawTenThousandStations)->Iterations(1)->Unit(benchmark::kMillisecond);

double ResidentMbOfSelf() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The resident size is a fresh process's (this program run again), so nothing this one measured
// before counts.
void BM_ResidentHundredThousandRows(benchmark::State& state) {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
    state.SkipWithError("no /proc/self/exe");
    return;
  }
  double mb = 0, bare = 0;
  for (auto _ : state) {
    for (const int rows : {0, 100000}) {
      const std::string command = std::string(self) + " --resident-with-rows " + std::to_string(rows);
      FILE* p = ::popen(command.c_str(), "r");
      double value = 0;
      if (!p || std::fscanf(p, "%lf", &value) != 1) state.SkipWithError("the child gave no figure");
      if (p) ::pclose(p);
      (rows ? mb : bare) = value;
    }
  }
  state.counters["resident_MB"] = mb;
  Record({"resident, 100,000 rows filled", "MB", mb, "the same process with the usual table", mb / bare, 64, false});
}
BENCHMARK(BM_ResidentHundredThousandRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

double ResidentWithRows(int stations) {
  BenchRig b("table-resident");
  StartDemoStation(b, stations > 0 ? stations + 1 : 101);
  Doze(b);
  if (stations > 0) FillTable(b, stations);
  return ResidentMbOfSelf();
}

}  // namespace zorp::bench
