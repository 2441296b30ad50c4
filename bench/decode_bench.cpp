// Decoding at replay speed: the mixed corpus (the demo traffic and every report kind of the
// receiver's fuzz corpus) taken line by line from the TNC port, decoded and stored, after the demo
// station's real start-up, with the map screen showing and with the screen dozing. Anchor: splitting
// the same corpus into lines with memchr.
#include <cstring>

#include "bench_support.h"
#include "shell/main_loop.h"

namespace zorp::bench {
namespace {

void Decode(benchmark::State& state, bool dozing) {
  BenchRig b("decode");
  StartDemoStation(b);
  Zorp& z = b.z;
  if (dozing) Doze(b);
  const std::string all = Joined(MixedCorpus());
  ScriptedChannel& ch = b.platform.channel(1);
  long lines = 0;
  auto pass = [&] {
    ch.input += all;
    while (!ch.input.empty() || z.tnc.TNCbuffer.find('\r') != std::string::npos) {
      ReceiveStep(z);
      ++lines;
    }
    ch.written.clear();
    b.platform.virtualClock().Advance(1);
  };
  pass();  // the corpus's stations are in the table from now on, as on a running station
  lines = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) pass();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetItemsProcessed(lines);
  const double perLine = seconds / static_cast<double>(lines);
  Record({dozing ? "decoding, screen dozing" : "decoding, map screen showing", "lines/s", 1 / perLine,
          "memchr line split of the corpus", perLine / MemchrSplitPerLine(all), dozing ? 1e6 : 5e5, true});
}

void BM_DecodeMapShowing(benchmark::State& state) { Decode(state, false); }
void BM_DecodeDozing(benchmark::State& state) { Decode(state, true); }
BENCHMARK(BM_DecodeMapShowing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDozing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp::bench
