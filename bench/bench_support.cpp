/*
 * Builds a disposable home and a started demo station, feeds monitored lines through its TNC port,
 * times work and gathers the results for a closing table. A benchmark creates a BenchRig, runs
 * StartDemoStation on it before anything else, and then passes text through channel 1 and the
 * receive step. SecondsPerCall times the anchors, such as the memchr split. Record keeps results
 * in one map for the whole process, which PrintFigures reads after the runs.
 */
#include "bench_support.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/linux_files.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace zorp::bench {

namespace fs = std::filesystem;

// The process id keeps two benchmark processes apart. Within one process a tag must belong to one
// live home at a time, because a second home with the same tag empties the first one's directory.
TempHome::TempHome(const std::string& tag)
    : path_(fs::temp_directory_path() / ("zorp-bench-" + tag + "-" + std::to_string(::getpid()))) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempHome::~TempHome() {
  // The error_code overload does not throw on a failed removal; an exception leaving a destructor
  // would end the program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// home is declared before rig, so the directory exists when LinuxFiles gets its path and goes away
// only after the rig is destroyed.
BenchRig::BenchRig(const std::string& tag)
    : home(tag),
      rig(test::TestStart(), std::make_unique<LinuxFiles>(home.path(), std::vector<std::string>{ZORP_SOURCE_DATA})) {}

void StartDemoStation(BenchRig& b, int rows) {
  StartOptions options;
  options.OwnCall = "N0CALL";
  options.OwnText = "3836.42N/09015.54W-ZORP demo station, Tower Grove";
  options.Settings = {
      {"TncPortOn", "-1"}, {"TNCport", "COM1:"}, {"MapListName", "MID"}, {"ViewLat", "38.63"},
      {"ViewLon", "90.3"}, {"ViewRange", "32"},  {"TimeZone", "-6"},     {"StationRows", std::to_string(rows)}};
  StartUp(b.z, options);
}

void Doze(BenchRig& b) {
  // The length is explicit because the string begins with a zero byte, where a plain C string
  // would end.
  b.platform.PushKey(std::string("\0D", 2));  // F10
  MainTurn(b.z);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l;
  return all;
}

// The text needs at least one CR, since the count from the last pass is the divisor. A tail after
// the final CR is not counted.
double MemchrSplitPerLine(const std::string& all) {
  long lines = 0;
  const double perPass = SecondsPerCall([&] {
    const char* p = all.data();
    const char* end = p + all.size();
    long n = 0;
    while (const void* cr = std::memchr(p, '\r', static_cast<size_t>(end - p))) {
      p = static_cast<const char*>(cr) + 1;
      ++n;
    }
    benchmark::DoNotOptimize(n);
    lines = n;
  });
  return perPass / static_cast<double>(lines);
}

long ReceiveAll(BenchRig& b, const std::string& all) {
  ScriptedChannel& ch = b.platform.channel(1);
  long lines = 0;
  // The port is given the input a piece at a time, as a link's buffer would hold it: the scripted
  // channel moves what it still holds on every read.
  constexpr size_t kPiece = 16384;
  size_t fed = 0;
  for (;;) {
    // Refills once fewer than 4096 bytes are left, so a refill leaves at most 20479. It comes
    // before the end test, so an empty channel there means that all the text has been fed.
    if (ch.input.size() < kPiece / 4 && fed < all.size()) {
      const size_t n = std::min(kPiece, all.size() - fed);
      ch.input.append(all, fed, n);
      fed += n;
    }
    // A CR in TNCbuffer means a whole line still waits although the channel is dry. A tail without
    // CR stays in the buffer and does not hold up the end.
    if (ch.input.empty() && b.z.tnc.TNCbuffer.find('\r') == std::string::npos) break;
    ReceiveStep(b.z);
    ++lines;
  }
  ch.written.clear();
  b.platform.virtualClock().Advance(1);
  return lines;
}

// Calls are distinct for i below 676000, while places repeat every 100 stations on a 10 by 10
// grid. Station 2345 in pass 0 is KA0XEF at 38.63, 90.24, sent as 3837.80N/09014.40W.
std::string StationReport(int i, int pass) {
  const std::string call = std::string("K") + static_cast<char>('A' + i / 26000 % 26) +
                           static_cast<char>('0' + i / 2600 % 10) + static_cast<char>('A' + i / 100 % 26) +
                           static_cast<char>('A' + i / 10 % 10) + static_cast<char>('A' + i % 10);
  const double lat = 38.35 + 0.56 * (i % 10) / 10.0 + 0.001 * (pass % 7);
  const double lon = 90.0 + 0.6 * (i / 10 % 10) / 10.0;
  auto degMin = [](double deg, int width) {
    const int d = static_cast<int>(deg);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d%05.2f", width, d, (deg - d) * 60);
    return std::string(buf);
  };
  return call + ">ZORP,WIDE2-1:!" + degMin(lat, 2) + "N/" + degMin(lon, 3) + "W-Station " + std::to_string(i) + "\r";
}

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Replace(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the token is not
  // replaced again.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::string> MixedCorpus() {
  std::vector<std::string> lines;
  std::istringstream demo(ReadFile(fs::path(ZORP_SOURCE_DATA) / "DEMO" / "TRAFFIC.SIM"));
  for (std::string row; std::getline(demo, row);) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    const size_t blank = row.find(' ');
    // Keeps rows whose text before the first blank is only digits and dots, and drops that leading
    // number.
    if (blank == std::string::npos || row.find_first_not_of("0123456789.") < blank) continue;
    std::string line = row.substr(blank + 1);
    Replace(line, "<T>", "221430/");
    // The call is padded with blanks to nine characters.
    Replace(line, "<OWN>", "N0CALL   ");
    lines.push_back(line + "\r");
  }
  // Each corpus file: one byte of receive options, then lines separated by CR.
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(ZORP_SOURCE_DATA) / ".." / "fuzz" / "corpus" / "rcvpkt"))
    files.push_back(e.path());
  // Directory iteration has no specified order; sorting gives the same corpus order in every run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    // Each file must hold at least its options byte, because substr(1) throws on an empty string.
    const std::string body = ReadFile(f).substr(1);
    std::istringstream parts(body);
    // A connect notice opens the terminal for the operator: a session, not a report to decode.
    for (std::string line; std::getline(parts, line, '\r');)
      if (line.find_first_not_of(" \n") != std::string::npos && !line.starts_with("*** CONN"))
        lines.push_back(line + "\r");
  }
  return lines;
}

double SecondsPerCall(const std::function<void()>& f) {
  using Clock = std::chrono::steady_clock;
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    long calls = 0;
    const auto start = Clock::now();
    auto now = start;
    // The body runs before the clock is tested, so calls is at least 1. A 3 ms f is called 7
    // times, ending the round at 21 ms.
    do {
      f();
      ++calls;
      now = Clock::now();
    } while (now - start < std::chrono::milliseconds(20));
    // The minimum is kept because interruptions by other processes can only lengthen a round.
    best = std::min(best, std::chrono::duration<double>(now - start).count() / static_cast<double>(calls));
  }
  return best;
}

namespace {

// The map orders the table by figure name, not by the order of recording.
std::map<std::string, Figure>& Figures() {
  static std::map<std::string, Figure> figures;
  return figures;
}

}  // namespace

// A repeated name overwrites the earlier figure, so when Google Benchmark calls a function several
// times to settle its iteration count, the last call's figure stays.
void Record(const Figure& f) { Figures()[f.name] = f; }

bool PrintFigures() {
  bool all = true;
  std::printf("\n%-44s %14s %-10s %9s  %-34s %s\n", "figure", "measured", "unit", "ratio", "anchor (same run)",
              "target");
  for (const auto& [name, f] : Figures()) {
    // NaN must be sorted out first: every >= or <= with it is false, so the row would count as a
    // missed target.
    if (std::isnan(f.target)) {
      const std::string ratio = f.ratio > 0 ? std::to_string(static_cast<long>(std::lround(f.ratio))) + "x" : "-";
      std::printf("%-44s %14.4g %-10s %9s  %-34s (growth: no target)\n", name.c_str(), f.value, f.unit.c_str(),
                  ratio.c_str(), f.anchor.c_str());
      continue;
    }
    const bool met = f.higherIsBetter ? f.value >= f.target : f.value <= f.target;
    all = all && met;
    std::printf("%-44s %14.4g %-10s %8.1fx  %-34s %s %.4g %s\n", name.c_str(), f.value, f.unit.c_str(), f.ratio,
                f.anchor.c_str(), f.higherIsBetter ? ">=" : "<=", f.target, met ? "met" : "NOT MET");
  }
  std::printf("ratio: the measured thing's cost over its anchor's (the machine is shared: compare ratios)\n");
  return all;
}

}  // namespace zorp::bench
