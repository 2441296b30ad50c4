// The raster as a PNG file, for screenshots and the headless dumps.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/error_trap.h"
#include "base/framebuffer.h"

namespace zorp {

// Written under a temporary name and renamed, so a failed write never leaves half a picture behind.
void WriteRgbPng(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  const std::string temp = path + ".tmp";
  if (!png_image_write_to_file(&image, temp.c_str(), 0, rgb.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    std::remove(temp.c_str());
    throw TrapError{err::DeviceIO, "png " + path + ": " + why};
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw TrapError{err::DeviceIO, "rename " + temp};
  }
}

void Framebuffer::SavePng(const std::string& path) const {
  DrawPending();
  std::vector<uint32_t> rgb(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) rgb[i] = PaletteRgb(pixels_[i]);
  WriteRgbPng(path, Width, height_, rgb);
}

}  // namespace zorp
