#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "serve/screen_feed.h"

namespace zorp {
namespace {

constexpr int W = Framebuffer::Width;

struct Rect {
  int x, y, w, rows;
};

// A viewer's picture, brought up to date by messages as the page decodes them.
struct Viewer {
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<Rect> last;

  static int U16(const std::string& m, size_t at) {
    return static_cast<uint8_t>(m[at]) | (static_cast<uint8_t>(m[at + 1]) << 8);
  }
  void Apply(const std::string& m) {
    ASSERT_GE(m.size(), 4u);
    const int h = U16(m, 0), rects = U16(m, 2);
    if (h != height) {
      height = h;
      pixels.assign(static_cast<size_t>(W) * static_cast<size_t>(h), 0xEE);
    }
    last.clear();
    size_t at = 4;
    for (int n = 0; n < rects; ++n) {
      ASSERT_LE(at + 12, m.size());
      const Rect r{U16(m, at), U16(m, at + 2), U16(m, at + 4), U16(m, at + 6)};
      const size_t length = static_cast<size_t>(U16(m, at + 8)) | (static_cast<size_t>(U16(m, at + 10)) << 16);
      at += 12;
      const size_t end = at + length;
      ASSERT_LE(end, m.size());
      last.push_back(r);
      size_t done = 0;
      while (at < end) {
        const auto b = static_cast<uint8_t>(m[at++]);
        size_t run = (b & 15u) + 1;
        if ((b & 15) == 15) {
          size_t extra = 0;
          int shift = 0;
          uint8_t v = 0x80;
          while ((v & 0x80) && at < end) {
            v = static_cast<uint8_t>(m[at++]);
            extra |= static_cast<size_t>(v & 0x7F) << shift;
            shift += 7;
          }
          run = 16 + extra;
        }
        for (size_t i = 0; i < run; ++i, ++done) {
          const size_t row = done / static_cast<size_t>(r.w), col = done % static_cast<size_t>(r.w);
          ASSERT_LT(row, static_cast<size_t>(r.rows));
          pixels[(static_cast<size_t>(r.y) + row) * W + static_cast<size_t>(r.x) + col] = static_cast<uint8_t>(b >> 4);
        }
      }
      EXPECT_EQ(done, static_cast<size_t>(r.w) * static_cast<size_t>(r.rows));
    }
    EXPECT_EQ(at, m.size());
  }
};

TEST(ScreenFeed, DeltasKeepAViewerExact) {
  Framebuffer fb;
  ScreenFeed feed;
  Viewer v;
  fb.Cls();
  v.Apply(feed.Update(fb));
  EXPECT_EQ(v.pixels, fb.Pixels());
  EXPECT_EQ(feed.Update(fb), "") << "nothing moved";
  fb.TextAt(1, 1, "N0CALL", 15);
  fb.TextAt(1, 1, "N0CALL", 15);
  v.Apply(feed.Update(fb));
  EXPECT_EQ(v.pixels, fb.Pixels());
  // Printing what a cell already shows makes no message.
  fb.TextAt(1, 1, "N0CALL", 15);
  EXPECT_EQ(feed.Update(fb), "");
  // One pixel: a rectangle of exactly that pixel.
  fb.PSet(321, 200, 12);
  v.Apply(feed.Update(fb));
  ASSERT_EQ(v.last.size(), 1u);
  EXPECT_EQ(v.last[0].x, 321);
  EXPECT_EQ(v.last[0].y, 200);
  EXPECT_EQ(v.last[0].w, 1);
  EXPECT_EQ(v.last[0].rows, 1);
  // Changes far apart are separate rectangles; near ones share one.
  fb.PSet(0, 0, 1);
  fb.PSet(639, 2, 1);
  fb.PSet(10, 300, 2);
  v.Apply(feed.Update(fb));
  EXPECT_EQ(v.last.size(), 2u);
  EXPECT_EQ(v.pixels, fb.Pixels());
  // A long run (the coded length needs more than one extra byte) and a full screen of lines.
  fb.ClearRaster(9);
  for (int i = 0; i < 40; ++i) fb.Line(0, i * 8, 639, 349 - i * 8, i % 16);
  v.Apply(feed.Update(fb));
  EXPECT_EQ(v.pixels, fb.Pixels());
}

TEST(ScreenFeed, NewHeightAndLateViewersGetTheWholePicture) {
  Framebuffer fb;
  ScreenFeed feed;
  fb.Cls();
  fb.Circle(320, 175, 100, 14);
  Viewer early;
  early.Apply(feed.Update(fb));
  fb.PSet(5, 5, 3);
  early.Apply(feed.Update(fb));
  Viewer late;
  late.Apply(feed.Whole());
  EXPECT_EQ(late.pixels, fb.Pixels());
  fb.SetMode(43, 350);
  fb.SetMode(25, 200);
  fb.Cls();
  fb.TextAt(2, 2, "200 lines", 10);
  early.Apply(feed.Update(fb));
  EXPECT_EQ(early.height, 200);
  EXPECT_EQ(early.pixels, fb.Pixels());
}

// A screen of one colour costs a few bytes, a screen of text a fraction of its raster.
TEST(ScreenFeed, CodingIsCompact) {
  Framebuffer fb;
  fb.Cls();
  std::string out;
  CodeRuns(fb.Pixels(), 0, 0, W, 350, out);
  EXPECT_LE(out.size(), 5u);
  for (int r = 1; r <= 25; ++r) fb.TextAt(r, 1, std::string(80, static_cast<char>('A' + r % 26)), 7);
  out.clear();
  CodeRuns(fb.Pixels(), 0, 0, W, 350, out);
  EXPECT_LT(out.size(), fb.Pixels().size() / 2);
}

}  // namespace
}  // namespace zorp
