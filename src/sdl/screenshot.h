// Screenshots of the window (F12): the raster as it is held, and a copy corrected to the 4:3 picture
// the window shows, so that circles look round in any picture viewer.
#pragma once

#include <string>

#include "base/framebuffer.h"

namespace zorp {

struct ScreenshotFiles {
  std::string raster;     // dir/zorp-YYYYMMDD-HHMMSS.png, the raster pixel for pixel
  std::string corrected;  // the same name with "-4x3": 640 x 480
};

// Writes both pictures into dir under the local time's name (a second shot within the same second
// gets "-2", "-3", ...). Throws TrapError{57} when either cannot be written.
ScreenshotFiles SaveScreenshot(const Framebuffer& fb, const std::string& dir);

// The raster stretched to 640 x 480 as 0xRRGGBB: each output row is the average of the raster lines
// it covers, weighted by how much of each it covers.
std::vector<uint32_t> AspectCorrected(const Framebuffer& fb);

}  // namespace zorp
