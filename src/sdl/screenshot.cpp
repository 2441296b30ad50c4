// F12's screenshots: the raster as held and a 4:3 copy, named by the local time.
#include "sdl/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/error_trap.h"

namespace zorp {

namespace {

constexpr int kCorrectedH = 480;

std::string LocalStampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

std::vector<uint32_t> AspectCorrected(const Framebuffer& fb) {
  const int w = Framebuffer::Width, h = fb.Height();
  std::vector<uint32_t> out(static_cast<size_t>(w) * kCorrectedH);
  const std::vector<uint8_t>& src = fb.Pixels();
  // Output row j covers raster lines [j * h / 480, (j + 1) * h / 480); in units of 1/480 of a raster
  // line that is [j * h, (j + 1) * h), so every weight is a whole number.
  for (int j = 0; j < kCorrectedH; ++j) {
    const int from = j * h, to = (j + 1) * h;
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0};
      for (int line = from / kCorrectedH; line * kCorrectedH < to && line < h; ++line) {
        const int weight = std::min(to, (line + 1) * kCorrectedH) - std::max(from, line * kCorrectedH);
        const uint32_t c = Framebuffer::PaletteRgb(src[static_cast<size_t>(line) * w + static_cast<size_t>(x)] & 15);
        sum[0] += weight * static_cast<int>((c >> 16) & 0xFF);
        sum[1] += weight * static_cast<int>((c >> 8) & 0xFF);
        sum[2] += weight * static_cast<int>(c & 0xFF);
      }
      // The weights add up to h; round to the nearest level.
      uint32_t px = 0;
      for (int k = 0; k < 3; ++k) px = (px << 8) | static_cast<uint32_t>((sum[k] + h / 2) / h);
      out[static_cast<size_t>(j) * w + static_cast<size_t>(x)] = px;
    }
  }
  return out;
}

ScreenshotFiles SaveScreenshot(const Framebuffer& fb, const std::string& dir) {
  namespace fs = std::filesystem;
  const fs::path folder = dir.empty() ? "." : dir;
  const std::string base = "zorp-" + LocalStampNow();
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(folder / (name + ".png"), ec) && n < 100; ++n) name = base + "-" + std::to_string(n);
  ScreenshotFiles files{(folder / (name + ".png")).string(), (folder / (name + "-4x3.png")).string()};
  fb.SavePng(files.raster);
  WriteRgbPng(files.corrected, Framebuffer::Width, kCorrectedH, AspectCorrected(fb));
  return files;
}

}  // namespace zorp
