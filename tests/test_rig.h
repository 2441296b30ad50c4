// A fresh program state on the virtual platform for one test: no test leaks into another.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/zorp.h"
#include "platform/linux_files.h"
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

// A fresh empty home over the shipped working tree (maps, map lists, system tables), as a new
// installation has it; removed again when the rig goes.
struct ShippedHome {
  ShippedHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorp-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir = made;
  }
  ~ShippedHome() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::unique_ptr<zorp::Files> MakeFiles() const {
    return std::make_unique<LinuxFiles>(dir, std::vector<std::string>{std::string(ZORP_TEST_DIR) + "/../data"});
  }
  std::string dir;
};

struct Rig {
  explicit Rig(const LocalTime& start = TestStart(), std::unique_ptr<Files> files = nullptr)
      : platform(start, files ? std::move(files) : home.MakeFiles()), z(platform) {
    platform.clock().Seed(1);
  }
  // Queues keys: single characters of text, one key each.
  void Keys(const std::string& text) {
    for (char c : text) platform.PushKey(std::string(1, c));
  }
  ShippedHome home;
  VirtualPlatform platform;
  Zorp z;
};

}  // namespace zorp::test
