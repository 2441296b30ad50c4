// A window.state file as the window finds it at start-up: parsed from memory, and loaded from a real
// file (the input written to a private directory). Both must agree; what the window saves from it
// must load back as the same state; and a state never holds a size the window would refuse.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "harness.h"
#include "sdl/window_state.h"

namespace {

bool Same(const zorp::WindowState& a, const zorp::WindowState& b) {
  return a.fullScreen == b.fullScreen && a.width == b.width && a.height == b.height;
}

bool Sound(const zorp::WindowState& s) {
  const bool unset = s.width == 0 && s.height == 0;
  return unset || (s.width >= 160 && s.width <= 16384 && s.height >= 160 && s.height <= 16384);
}

// One private directory for the whole run, removed at exit.
std::string stateDir;

void RemoveStateDir() {
  ::unlink((stateDir + "/window.state").c_str());
  ::rmdir(stateDir.c_str());
}

const std::string& StatePath() {
  static const std::string path = [] {
    char dir[] = "/tmp/zorp-window-state-XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    stateDir = dir;
    std::atexit(RemoveStateDir);
    return stateDir + "/window.state";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zorp::WindowState parsed = zorp::ParseWindowState(text);
  zorp::fuzz::Check(Sound(parsed), "a parsed state holds a usable size or none");
  zorp::fuzz::Check(Same(zorp::ParseWindowState(zorp::WindowStateText(parsed)), parsed),
                    "a state's text parses back to the state");

  const std::string& path = StatePath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const zorp::WindowState loaded = zorp::LoadWindowState(path);
  zorp::fuzz::Check(Same(loaded, parsed), "the file loads as its text parses");
  zorp::SaveWindowState(path, loaded);
  zorp::fuzz::Check(Same(zorp::LoadWindowState(path), loaded), "a saved state loads back unchanged");
  return 0;
}
