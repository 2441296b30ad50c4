// Finding the home and the shipped data tree from the options and the environment; creating a home.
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

HomeEnv HomeEnvNow() {
  return {std::getenv("ZORP_HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("XDG_STATE_HOME"), std::getenv("HOME")};
}

std::string HomeDirFrom(const std::string& option, bool demo, const HomeEnv& env) {
  if (!option.empty()) return option;
  const auto set = [](const char* v) { return v && *v; };
  const auto absolute = [&](const char* v) { return set(v) && v[0] == '/'; };
  if (!demo && set(env.zorpHome)) return env.zorpHome;
  if (!demo && absolute(env.xdgDataHome)) return (fs::path(env.xdgDataHome) / "zorp").string();
  if (demo && absolute(env.xdgStateHome)) return (fs::path(env.xdgStateHome) / "zorp-demo").string();
  std::string base = set(env.userHome) ? env.userHome : "";
  if (base.empty()) {
    const passwd* pw = getpwuid(getuid());
    base = pw && pw->pw_dir ? pw->pw_dir : ".";
  }
  return demo ? (fs::path(base) / ".local" / "state" / "zorp-demo").string()
              : (fs::path(base) / ".local" / "share" / "zorp").string();
}

std::string HomeDir(const std::string& option, bool demo) { return HomeDirFrom(option, demo, HomeEnvNow()); }

bool EnsureHome(const std::string& home, std::string& why) {
  std::error_code ec;
  const bool fresh = !fs::exists(home, ec) || (IsDir(home) && fs::is_empty(home, ec));
  fs::create_directories(home, ec);
  if (ec || !IsDir(home)) {
    why = ec ? ec.message() : "not a directory";
    return false;
  }
  // A new home comes with the folders the program saves into: without them a dated backup, a track
  // history or a traffic log has nowhere to go, and a FILE-Load reads as a wrong path. A home that has
  // been used keeps what its operator made of it (a missing HSTS or LOGS folder turns those files off).
  if (fresh)
    for (const char* dir : {"BAKS", "HSTS", "LOGS"}) fs::create_directory(fs::path(home) / dir, ec);
  return true;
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
