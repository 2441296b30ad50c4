// Keeping the dated logs and track histories within LogSpace, the file written longest ago going first.
#include "storage/log_space.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/error_trap.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

namespace {

// The names the program gives them (FILE-Save's unique ones too): other files there are the operator's.
const struct {
  const char* folder;
  const char* pattern;
} kLogFolders[] = {{"LOGS\\", "BL*.LOG"}, {"HSTS\\", "TK*.HST"}};

struct LogFile {
  std::string name;  // with its folder
  long long bytes;
  long long when;
};

}  // namespace

void KeepLogSpace(Zorp& z, std::string_view keep) {
  if (!(z.set.LogSpace > 0)) return;
  const double limit = std::min(z.set.LogSpace, 1e9) * 1048576.0;
  Files& files = z.io.files();
  std::vector<LogFile> logs;
  double total = 0;
  for (const auto& f : kLogFolders) {
    for (Files::Written& w : files.ListWritten(std::string(f.folder) + f.pattern)) {
      total += static_cast<double>(w.bytes);
      logs.push_back({f.folder + w.name, w.bytes, w.when});
    }
  }
  if (total <= limit) return;
  // Oldest first; files of the same second by name, which holds the day and time they were made.
  std::sort(logs.begin(), logs.end(),
            [](const LogFile& a, const LogFile& b) { return a.when != b.when ? a.when < b.when : a.name < b.name; });
  const std::string kept = UCase(keep);
  for (const LogFile& f : logs) {
    if (total <= limit) break;
    if (UCase(f.name) == kept) continue;
    try {
      files.Kill(f.name);
      total -= static_cast<double>(f.bytes);
    } catch (const TrapError&) {
      // One the system will not let go (another owner's, a read-only folder) stays; the next goes.
    }
  }
}

}  // namespace zorp
