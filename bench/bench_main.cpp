// The benchmark program: Google Benchmark's runs, then the table of figures, anchors and targets.
#include <benchmark/benchmark.h>

#include "bench_support.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zorp::bench::PrintFigures();
  return 0;
}
