// The picture feed: changed rows and columns found against the viewers' copy, run-length coded.
#include "serve/screen_feed.h"

#include <algorithm>
#include <cstring>

namespace zorp {

namespace {

// Finds what differs between the screen and the copy in pixels_ and codes it as rectangles of
// colour runs. Update gathers nearby changed rows into a band and hands each band to PutRect,
// which has CodeRuns write the bytes. A message only makes sense on top of the ones before it, so
// a viewer who missed one needs Whole, which codes the copy and not the live screen.
constexpr int W = Framebuffer::Width;
// Unchanged rows between two changed ones that still go into one rectangle: each rectangle costs
// twelve bytes of header, a row of one colour a byte or two.
constexpr int kJoinGap = 4;

void PutU16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void PutU32At(std::string& out, size_t at, size_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutRun(std::string& out, uint8_t colour, size_t length) {
  const auto c = static_cast<uint8_t>((colour & 15) << 4);
  if (length <= 15) {
    out += static_cast<char>(c | (length - 1));
    return;
  }
  out += static_cast<char>(c | 15);
  // The loop writes at least one byte, so length 16 is followed by a 0. Colour 2 with length 300
  // gives 0x2F, then 284 as 0x9C 0x02.
  size_t rest = length - 16;
  do {
    const auto low = static_cast<uint8_t>(rest & 0x7F);
    rest >>= 7;
    out += static_cast<char>(rest ? (low | 0x80) : low);
  } while (rest);
}

void PutRect(std::string& out, const std::vector<uint8_t>& pixels, int x, int y, int w, int rows) {
  PutU16(out, x);
  PutU16(out, y);
  PutU16(out, w);
  PutU16(out, rows);
  const size_t lengthAt = out.size();
  // Room for the coded length, known only after CodeRuns; its place is kept as an offset because
  // out may move as it grows.
  out.append(4, '\0');
  CodeRuns(pixels, x, y, w, rows, out);
  PutU32At(out, lengthAt, out.size() - lengthAt - 4);
}

std::string Header(int height, int rects) {
  std::string out;
  PutU16(out, height);
  PutU16(out, rects);
  return out;
}

}  // namespace

void CodeRuns(const std::vector<uint8_t>& pixels, int x, int y, int w, int rows, std::string& out) {
  uint8_t colour = 0;
  size_t length = 0;
  for (int r = y; r < y + rows; ++r) {
    const uint8_t* p = pixels.data() + static_cast<size_t>(r) * W + static_cast<size_t>(x);
    for (int i = 0; i < w; ++i) {
      const uint8_t c = p[i] & 15;
      // Runs go on across row ends: a one-colour rectangle of 20 by 4 is one run of 80, coded in
      // two bytes.
      if (length > 0 && c == colour) {
        ++length;
        continue;
      }
      if (length > 0) PutRun(out, colour, length);
      colour = c;
      length = 1;
    }
  }
  if (length > 0) PutRun(out, colour, length);
}

std::string ScreenFeed::Update(const Framebuffer& fb) {
  if (!fb.MayHaveChanged(generation_)) return {};
  generation_ = fb.Generation();
  const std::vector<uint8_t>& now = fb.Pixels();
  const int height = fb.Height();
  // Also true on the first call with a picture, when the copy is still empty.
  if (height != height_ || pixels_.size() != now.size()) {
    pixels_ = now;
    height_ = height;
    return Whole();
  }
  std::string body;
  int rects = 0;
  int bandTop = -1, bandBottom = -1, bandLeft = W, bandRight = -1;
  const auto flush = [&] {
    if (bandTop < 0) return;
    PutRect(body, now, bandLeft, bandTop, bandRight - bandLeft + 1, bandBottom - bandTop + 1);
    ++rects;
    bandTop = -1;
    bandLeft = W;
    bandRight = -1;
  };
  for (int y = 0; y < height; ++y) {
    const size_t at = static_cast<size_t>(y) * W;
    const uint8_t* a = pixels_.data() + at;
    const uint8_t* b = now.data() + at;
    if (std::memcmp(a, b, W) == 0) continue;
    // The rows are known to differ, so both scans stop inside the row without a bound.
    int left = 0, right = W - 1;
    while (a[left] == b[left]) ++left;
    while (a[right] == b[right]) --right;
    // After a change in row 10, one in row 14 still joins the band and one in row 15 starts a new
    // rectangle.
    if (bandTop >= 0 && y - bandBottom > kJoinGap) flush();
    if (bandTop < 0) bandTop = y;
    bandBottom = y;
    bandLeft = std::min(bandLeft, left);
    bandRight = std::max(bandRight, right);
  }
  flush();
  if (rects == 0) return {};
  std::copy(now.begin(), now.end(), pixels_.begin());
  return Header(height, rects) + body;
}

std::string ScreenFeed::Whole() const {
  if (pixels_.empty()) return {};
  std::string out = Header(height_, 1);
  PutRect(out, pixels_, 0, 0, W, height_);
  return out;
}

}  // namespace zorp
