// A fresh program state on the virtual platform for one test: no test leaks into another.
#pragma once

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/memory_files.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "platform/virtual_platform.h"

namespace zorp::test {

inline LocalTime TestStart() {
  LocalTime t;
  t.year = 2026;
  t.month = 12;
  t.day = 22;
  t.hour = 14;
  t.minute = 30;
  return t;
}

// A station line as the decoders leave it: the call in columns 1-9, the mark (10), the report type
// (11), the time stamp (12-18), the position text with the symbol table (19-36), the symbol code (37)
// and the comment, padded to 80 columns.
inline std::string StationLine(std::string_view call, char type, std::string_view pos, char code,
                               std::string_view comment = "", char mark = ' ', std::string_view stamp = "221430z") {
  return PadTo(PadTo(call, 9) + mark + type + std::string(stamp) + std::string(pos) + code + std::string(comment), 80);
}

// Without files of its own a test gets an empty file system in memory: whatever it opens is missing.
struct Rig {
  explicit Rig(const LocalTime& start = TestStart(), std::unique_ptr<Files> files = nullptr)
      : platform(start, files ? std::move(files) : std::make_unique<MemoryFiles>()), z(platform) {
    platform.clock().Seed(1);
  }
  // Queues keys: single characters of text, one key each.
  void Keys(const std::string& text) {
    for (char c : text) platform.PushKey(std::string(1, c));
  }
  VirtualPlatform platform;
  Zorp z;
};

// The system's time zone for one test (the TZ variable), put back afterwards.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedZone() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace zorp::test
