#include "sdl/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace zorp {
namespace {

TEST(AspectCorrected, RasterLinesBecome480RowsWithTheCoveredPartsAveraged) {
  Framebuffer fb;
  fb.Box(0, 0, 639, 34, 15, true);   // 35 raster lines: exactly 48 rows of 480
  fb.Box(0, 35, 639, 35, 9, false);  // one line of light blue: 1.37 rows, blended at its ends
  const std::vector<uint32_t> out = AspectCorrected(fb);
  ASSERT_EQ(out.size(), 640u * 480u);
  auto at = [&](int x, int y) { return out[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]; };
  EXPECT_EQ(at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(at(639, 47), 0xFFFFFFu);
  EXPECT_EQ(at(320, 48), 0x5555FFu);  // the blue line covers row 48 and part of 49
  EXPECT_EQ(at(320, 49), 0x20205Fu);  // 130/350 of it blue, the rest black
  EXPECT_EQ(at(320, 50), 0u);
  EXPECT_EQ(at(320, 479), 0u);
}

TEST(SaveScreenshot, ThePictureAndIts43CopyUnderOneName) {
  const auto dir = std::filesystem::temp_directory_path() / ("zorp-shot-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Framebuffer fb;
  const ScreenshotFiles first = SaveScreenshot(fb, dir.string());
  const ScreenshotFiles second = SaveScreenshot(fb, dir.string());
  EXPECT_NE(first.raster, second.raster);  // a second shot in the same second keeps the first
  const std::string name = std::filesystem::path(first.raster).stem().string();
  EXPECT_EQ(std::filesystem::path(first.corrected).filename().string(), name + "-4x3.png");
  for (const auto& [path, h] : {std::pair{first.raster, 350u}, std::pair{first.corrected, 480u}}) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
    EXPECT_EQ(image.width, 640u) << path;
    EXPECT_EQ(image.height, h) << path;
    png_image_free(&image);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorp
