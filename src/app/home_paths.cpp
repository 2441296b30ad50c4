#include "app/home_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zorp {

namespace fs = std::filesystem;

namespace {

std::string ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

std::string HomeDirFrom(const std::string& option, const char* zorpHome, const char* userHome) {
  if (!option.empty()) return option;
  if (zorpHome && *zorpHome) return zorpHome;
  std::string base = userHome && *userHome ? userHome : "";
  if (base.empty()) {
    const passwd* pw = getpwuid(getuid());
    base = pw && pw->pw_dir ? pw->pw_dir : ".";
  }
  return (fs::path(base) / ".local" / "share" / "zorp").string();
}

std::string HomeDir(const std::string& option) {
  return HomeDirFrom(option, std::getenv("ZORP_HOME"), std::getenv("HOME"));
}

bool EnsureHome(const std::string& home, std::string& why) {
  std::error_code ec;
  fs::create_directories(home, ec);
  if (!ec && IsDir(home)) return true;
  why = ec ? ec.message() : "not a directory";
  return false;
}

std::vector<std::string> ShippedDataDirs(const std::string& option) {
  if (!option.empty()) return IsDir(option) ? std::vector<std::string>{option} : std::vector<std::string>{};
  const std::string exeDir = ExecutableDir();
  if (!exeDir.empty()) {
    const fs::path installed = fs::path(exeDir) / ZORP_INSTALL_DATA_REL;
    if (IsDir(installed)) return {fs::weakly_canonical(installed).string()};
  }
  if (IsDir(ZORP_SOURCE_DATA)) return {ZORP_SOURCE_DATA};
  return {};
}

}  // namespace zorp
