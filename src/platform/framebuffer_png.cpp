// The raster as a PNG file, for screenshots and the headless dumps.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/error_trap.h"
#include "platform/framebuffer.h"

namespace zorp {

// Written under a temporary name and renamed, so a failed write never leaves half a picture behind.
void Framebuffer::SavePng(const std::string& path) const {
  DrawPending();
  std::vector<uint8_t> rgb(pixels_.size() * 3);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const uint32_t c = PaletteRgb(pixels_[i]);
    rgb[i * 3] = static_cast<uint8_t>(c >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(c >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(c);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = Width;
  image.height = static_cast<png_uint_32>(height_);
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

}  // namespace zorp
