// The window.state file: full screen and the windowed size, read tolerantly and written back.
#include "sdl/window_state.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace zorp {

namespace {

constexpr int kMinSide = 160, kMaxSide = 16384;

// The whole value must be digits: "800" gives 800, while "800px" stops at the p and "99999999999"
// overflows, so both give 0, the mark for unset.
int SideOf(std::string_view value) {
  int v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (ec != std::errc() || end != value.data() + value.size() || v < kMinSide || v > kMaxSide) return 0;
  return v;
}

}  // namespace

WindowState ParseWindowState(std::string_view text) {
  WindowState s;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline leaves text empty, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, eq), value = line.substr(eq + 1);
    // A repeated name overrides the earlier one, even with a bad size: width=800 then width=5
    // leaves 0.
    if (name == "fullscreen" && (value == "0" || value == "1")) s.fullScreen = value == "1";
    else if (name == "width") s.width = SideOf(value);
    else if (name == "height") s.height = SideOf(value);
  }
  // One side alone is no size: width=800 with height=100 drops both.
  if (s.width == 0 || s.height == 0) s.width = s.height = 0;
  return s;
}

std::string WindowStateText(const WindowState& s) {
  std::string out = "fullscreen=" + std::string(s.fullScreen ? "1" : "0") + "\n";
  // An unset size writes no lines, and parsing their absence gives 0 x 0 again.
  if (s.width > 0 && s.height > 0)
    out += "width=" + std::to_string(s.width) + "\nheight=" + std::to_string(s.height) + "\n";
  return out;
}

WindowState LoadWindowState(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return ParseWindowState(text.str());
}

void SaveWindowState(const std::string& path, const WindowState& s) {
  if (path.empty()) return;
  // Beside the target, so the rename stays within one directory.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << WindowStateText(s);
    // Closing flushes the buffer, so a late write error shows in the test below, before the old
    // file is replaced.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      return;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace zorp
