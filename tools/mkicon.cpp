// Draws the program's desktop icon with its own drawing: the 640 x 350 raster, the 8 x 8 glyphs and
// a station symbol as the map plots it, then takes the icon's corner of the raster to the square
// pixels of a desktop icon (each raster line is 480/350 of a pixel tall).
//   zorp_mkicon OUT.png SIZE     (SIZE 64 or 128; 128 doubles each pixel of the 64 one)
//   zorp_mkicon --check PNG SIZE (exit 1 when PNG is not what the tool draws now)
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/framebuffer.h"
#include "base/state/zorp.h"
#include "maps/plot.h"
#include "platform/linux_files.h"
#include "platform/virtual_platform.h"

using namespace zorp;

namespace {

constexpr int kSide = 64;                        // the icon's side in its own pixels
constexpr int kRasterH = kSide * 350 / 480 + 1;  // raster lines that make up 64 square pixels

void Text(Framebuffer& fb, const char* text, int left, int top, int colour) {
  for (int i = 0; text[i]; ++i) {
    const uint8_t* g = Font8x8() + static_cast<unsigned char>(text[i]) * 8;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (g[r] & (0x80 >> c)) fb.PSet(left + i * 8 + c, top + r, colour);
  }
}

// The picture: a map window with a coast, a dashed road, a track and a car, and the name above.
void Draw(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  fb.ClearRaster(0);
  fb.Box(0, 0, kSide - 1, kRasterH - 1, 1, true);
  fb.Box(0, 0, kSide - 1, kRasterH - 1, 11);
  const int coast[][2] = {{1, 30}, {9, 27}, {15, 31}, {22, 28}, {27, 34}, {33, 38}, {36, 45}};
  for (size_t i = 1; i < std::size(coast); ++i) fb.Line(coast[i - 1][0], coast[i - 1][1], coast[i][0], coast[i][1], 10);
  fb.Line(40, 12, 62, 40, 7, 0xF0F0);
  fb.Line(6, 40, 20, 34, 12);
  fb.Line(20, 34, 34, 22, 12);
  z.view.SymbolScale = 2;
  DrawSymbol(z, "/>", 42, 24, 14);
  Text(fb, "ZORP", 16, 2, 15);
}

// Square pixels from the raster's corner: each output row averages the raster lines it covers.
std::vector<uint8_t> SquarePixels(const Framebuffer& fb, int scale) {
  const int side = kSide * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3);
  const double lineH = 480.0 / 350.0;
  for (int j = 0; j < kSide; ++j) {
    const double from = j / lineH, to = (j + 1) / lineH;
    for (int x = 0; x < kSide; ++x) {
      double sum[3] = {0, 0, 0};
      for (int line = static_cast<int>(from); line < to; ++line) {
        const double w = std::min(to, line + 1.0) - std::max(from, static_cast<double>(line));
        const uint32_t c =
            Framebuffer::PaletteRgb(fb.Pixels()[static_cast<size_t>(line) * Framebuffer::Width + x] & 15);
        for (int k = 0; k < 3; ++k) sum[k] += w * ((c >> (16 - 8 * k)) & 0xFF);
      }
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          for (int k = 0; k < 3; ++k)
            rgb[((static_cast<size_t>(j * scale + dy) * side) + static_cast<size_t>(x * scale + dx)) * 3 + k] =
                static_cast<uint8_t>(sum[k] / (to - from) + 0.5);
    }
  }
  return rgb;
}

std::vector<uint8_t> Icon(int scale) {
  VirtualPlatform platform(LocalTime{}, std::make_unique<LinuxFiles>("/nonexistent", std::vector<std::string>{}));
  Zorp z(platform);
  Draw(z);
  return SquarePixels(platform.screen(), scale);
}

bool ReadRgb(const std::string& path, int side, std::vector<uint8_t>& rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  if (static_cast<int>(image.width) != side || static_cast<int>(image.height) != side) {
    png_image_free(&image);
    return false;
  }
  rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::fputs("usage: zorp_mkicon OUT.png 64|128 | zorp_mkicon --check PNG 64|128\n", stderr);
    return 2;
  }
  const std::string path = argv[check ? 2 : 1];
  const int size = std::atoi(argv[check ? 3 : 2]);
  if (size != 64 && size != 128) return std::fputs("zorp_mkicon: the size is 64 or 128\n", stderr), 2;
  const std::vector<uint8_t> rgb = Icon(size / kSide);
  if (check) {
    std::vector<uint8_t> held;
    if (ReadRgb(path, size, held) && held == rgb) return 0;
    std::fprintf(stderr, "zorp_mkicon: %s is not the icon the tool draws (run zorp_mkicon %s %d)\n", path.c_str(),
                 path.c_str(), size);
    return 1;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "zorp_mkicon: cannot write %s: %s\n", path.c_str(), image.message);
    return 1;
  }
  return 0;
}
