// The full map redraw after the demo station's real start-up, with 100 stations heard around the
// view and the labels at the level the view shows (as the space key leaves them). Anchor: a memset
// of a framebuffer-sized raster.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "maps/map_view.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace zorp::bench {
namespace {

// The reports heard, half a second apart, then the space key: back to the map, labels at the view's
// level.
void HearThenShowMap(BenchRig& b, const std::string& reports) {
  ScriptedChannel& ch = b.platform.channel(1);
  ch.input += reports;
  while (!ch.input.empty() || b.z.tnc.TNCbuffer.find('\r') != std::string::npos) {
    ReceiveStep(b.z);
    b.platform.virtualClock().Advance(0.5);
  }
  b.platform.PushKey(" ");
  MainTurn(b.z);
}

// The demo station in St. Louis with 100 stations heard around its view.
void StartStLouisWithHundredStations(BenchRig& b) {
  StartDemoStation(b);
  std::string reports;
  for (int i = 0; i < 100; ++i) reports += StationReport(i, 0);
  HearThenShowMap(b, reports);
}

void BM_RedrawHundredStations(benchmark::State& state) {
  BenchRig b("redraw");
  StartStLouisWithHundredStations(b);
  Zorp& z = b.z;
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

// The world set: the same redraw with the world list at places on every continent and at every
// scale of its maps, each with 100 stations heard around the view. The figure is the slowest
// place; its anchor is the St. Louis redraw above, measured again in the same run.
struct WorldPlace {
  const char* name;
  double lat, lon, range;  // west positive
};
constexpr WorldPlace kWorldPlaces[] = {
    {"Munich", 48.14, -11.58, 32}, {"London", 51.51, 0.13, 8},       {"Oslo fjords", 59.91, -10.75, 16},
    {"Tokyo", 35.68, -139.69, 32}, {"Jakarta", -6.2, -106.8, 64},    {"Sydney", -33.87, -151.21, 128},
    {"Rio", -22.91, 43.17, 256},   {"Cairo", 30.04, -31.24, 512},    {"Aegean", 38.0, -24.5, 1024},
    {"Europe", 50.0, -10.0, 2048}, {"Vancouver", 49.28, 123.12, 32}, {"Lagos", 6.45, -3.4, 16},
};

std::string DegMin(double deg, int width) {
  const double a = std::fabs(deg);
  const int d = static_cast<int>(a);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d%05.2f", width, d, (a - d) * 60);
  return buf;
}

std::string PositionText(double lat, double lon) {
  return DegMin(lat, 2) + (lat < 0 ? "S/" : "N/") + DegMin(lon, 3) + (lon < 0 ? "E" : "W");
}

double RedrawAt(const WorldPlace& place) {
  BenchRig b("redraw-world");
  StartOptions options;
  options.OwnCall = "N0CALL";
  options.OwnText = PositionText(place.lat, place.lon) + "-ZORP bench station";
  options.Settings = {{"TncPortOn", "-1"},
                      {"TNCport", "COM1:"},
                      {"MapListName", "WLD"},
                      {"ViewLat", std::to_string(place.lat)},
                      {"ViewLon", std::to_string(place.lon)},
                      {"ViewRange", std::to_string(place.range)}};
  StartUp(b.z, options);
  const double span = place.range / 60.0;  // the stations fill the middle of the view
  std::string reports;
  for (int i = 0; i < 100; ++i) {
    const double lat = place.lat + span * ((i % 10) / 10.0 - 0.45);
    const double lon = place.lon + span * ((i / 10 % 10) / 10.0 - 0.45) / std::cos(place.lat / 57.296);
    const std::string report = StationReport(i, 0);
    reports += report.substr(0, report.find('>')) + ">ZORP,WIDE2-1:!" + PositionText(lat, lon) + "-Station\r";
  }
  HearThenShowMap(b, reports);
  return SecondsPerCall([&] { Redraw(b.z); });
}

void BM_RedrawWorld(benchmark::State& state) {
  double stLouis = 0;
  {
    BenchRig b("redraw-stlouis");
    StartStLouisWithHundredStations(b);
    stLouis = SecondsPerCall([&] { Redraw(b.z); });
  }
  double worst = 0;
  std::string worstName;
  for (auto _ : state) {
    worst = 0;
    for (const WorldPlace& place : kWorldPlaces) {
      const double t = RedrawAt(place);
      state.counters[place.name] = t * 1e3;
      if (t > worst) {
        worst = t;
        worstName = place.name;
      }
    }
  }
  state.counters["stlouis_ms"] = stLouis * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  Record({"full map redraw, world set, slowest of 12 places (" + worstName + ")", "ms", worst * 1e3,
          "the St. Louis redraw", worst / stLouis, 2 * stLouis * 1e3, false});
}
BENCHMARK(BM_RedrawWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp::bench
