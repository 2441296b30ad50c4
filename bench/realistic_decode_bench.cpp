// Decoding the realistic corpus (bench/realistic_corpus.h: 2,000 calls, every report kind, 95 % of
// lines from a call a 101-row table no longer holds), the whole way a line takes: assembled from the
// TNC port, decoded, stored, and plotted when the map shows. At the usual 101 rows with the map
// showing and dozing, and with the screen dozing at 100,000 rows filled, where the corpus's calls are
// 200,000 so that most lines still bring a new call. Anchor: a memchr split of the same input.
#include "bench_support.h"
#include "realistic_corpus.h"
#include "shell/main_loop.h"

namespace zorp::bench {
namespace {

void Decode(benchmark::State& state, int rows, int calls, bool dozing, const std::string& name, double target) {
  BenchRig b("realistic");
  StartDemoStation(b, rows);
  if (dozing) Doze(b);
  if (rows > 101) {
    // The table filled before the timing: every row a station of its own.
    std::string fill;
    for (int i = 0; i < rows; ++i) fill += StationReport(i, 0);
    ReceiveAll(b, fill);
  }
  const std::string all = Joined(RealisticCorpus(calls, 300000));
  ReceiveAll(b, all);  // a warm table, as on a running station
  long lines = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) lines += ReceiveAll(b, all);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetItemsProcessed(lines);
  state.counters["rows"] = b.z.stn.StnCount;
  const double perLine = seconds / static_cast<double>(lines);
  Record({name, "lines/s", 1 / perLine, "memchr line split of the corpus", perLine / MemchrSplitPerLine(all), target,
          true});
}

void BM_RealisticMapShowing(benchmark::State& s) {
  Decode(s, 101, 2000, false, "realistic corpus, 101 rows, map showing", 6e5);
}
void BM_RealisticDozing(benchmark::State& s) { Decode(s, 101, 2000, true, "realistic corpus, 101 rows, dozing", 1e6); }
void BM_RealisticBigTableDozing(benchmark::State& s) {
  Decode(s, 100000, 200000, true, "realistic corpus, 100,000 rows, dozing", 5e5);
}
BENCHMARK(BM_RealisticMapShowing)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealisticDozing)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealisticBigTableDozing)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp::bench
