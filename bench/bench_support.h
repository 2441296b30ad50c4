// What the benchmarks share: a home on disk over the shipped tree, the demo station's start-up on the
// tests' rig, the mixed corpus of monitored lines, and the table of figures against their anchors and
// targets that the benchmark program prints at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_rig.h"

namespace zorp::bench {

// A temporary home directory, removed again at the end.
class TempHome {
 public:
  explicit TempHome(const std::string& tag);
  ~TempHome();
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The tests' rig on a real home over the shipped data.
struct BenchRig {
  explicit BenchRig(const std::string& tag);
  TempHome home;
  test::Rig rig;
  Zorp& z = rig.z;
  VirtualPlatform& platform = rig.platform;
};

// A position report from station number i of many ("KA0AAA".."KZ9ZZZ"), at a place around the demo
// view that moves a little with pass, so every pass is a real move to store.
std::string StationReport(int i, int pass);

// Start-up as the demo station (own call and position in St. Louis, the metro map at range 32)
// with the scripted TNC port "COM1:" on, and a station table of `rows` rows.
void StartDemoStation(BenchRig& b, int rows = 101);

// The screen dozing (F10), as a station left alone is.
void Doze(BenchRig& b);

// The lines joined into one input; the seconds a memchr split of it takes per line.
std::string Joined(const std::vector<std::string>& lines);
double MemchrSplitPerLine(const std::string& all);

// One pass of the input through the TNC port: every line assembled, decoded and stored as the
// receive step takes it. Returns the lines taken.
long ReceiveAll(BenchRig& b, const std::string& all);

// Every monitored line of the demo traffic (tokens filled in) and of the receiver's fuzz corpus,
// each ending in CR, one report kind after another (not the connect notice, which opens a terminal
// session for the operator).
std::vector<std::string> MixedCorpus();

// Seconds one call of f takes: the best of several rounds, each repeating f for at least ~20 ms.
double SecondsPerCall(const std::function<void()>& f);

// One row of the closing table: the figure, the anchor measured in the same run, and the target.
struct Figure {
  std::string name;
  std::string unit;  // of value and target
  double value = 0;
  std::string anchor;  // what the anchor is
  double ratio = 0;    // cost of the measured thing over the cost of the anchor
  double target = 0;   // NaN: a figure of the growth table, with no target of its own
  bool higherIsBetter = true;
};
void Record(const Figure& f);
// Prints the table; returns whether every target was met.
bool PrintFigures();

}  // namespace zorp::bench
