// A fresh program state on the virtual platform for one test: no test leaks into another.
#pragma once

#include <memory>
#include <string>

#include "core/memory_files.h"
#include "core/zorp.h"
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

}  // namespace zorp::test
