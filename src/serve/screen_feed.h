// The picture as the web page receives it: the 16-colour indices of the raster, sent as the
// rectangles that changed since the copy the viewers already have, each run-length coded.
//
// A message is little-endian binary:
//   u16 height (350 or 200), u16 rectangle count, then per rectangle
//   u16 x, u16 y, u16 width, u16 rows, u32 coded length, and the coded bytes.
// The coded bytes walk the rectangle row by row; each run is one byte, colour in the high nibble,
// length - 1 in the low nibble, and a low nibble of 15 means 16 plus a base-128 length that follows
// (low seven bits first, high bit set on every byte but the last). A message whose height differs
// from the viewer's picture is always a whole picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/framebuffer.h"

namespace zorp {

// The run-length coding of the rectangle (x, y, w, rows) of a Width-wide raster.
void CodeRuns(const std::vector<uint8_t>& pixels, int x, int y, int w, int rows, std::string& out);

// Keeps the copy the viewers have and makes the messages that bring them up to date.
class ScreenFeed {
 public:
  // Compares the screen with the copy last sent: the message with what changed, "" when nothing did
  // (or the screen did not move since: cheap to ask every turn).
  std::string Update(const Framebuffer& fb);
  // The whole picture as last sent, for a viewer who has nothing (or fell behind).
  std::string Whole() const;
  bool HasPicture() const { return !pixels_.empty(); }
  // Whether the screen may have moved since the last Update.
  bool Behind(const Framebuffer& fb) const { return fb.MayHaveChanged(generation_); }

 private:
  std::vector<uint8_t> pixels_;
  int height_ = 0;
  uint64_t generation_ = ~0ULL;
};

}  // namespace zorp
