// The benchmark program: Google Benchmark's runs, then the table of figures, anchors and targets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"

namespace zorp::bench {
// The resident size in MB of this process after filling a table with that many stations.
double ResidentWithRows(int stations);
}  // namespace zorp::bench

int main(int argc, char** argv) {
  // A child run of the resident-size benchmark: the figure alone, on a fresh process.
  if (argc == 3 && std::string(argv[1]) == "--resident-with-rows") {
    std::printf("%.3f\n", zorp::bench::ResidentWithRows(std::atoi(argv[2])));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zorp::bench::PrintFigures();
  return 0;
}
