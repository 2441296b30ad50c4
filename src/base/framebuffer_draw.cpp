// Raster drawing: lines with dash patterns, boxes, circles and the flood fill. Every operation is
// clipped to the raster and does work bounded by the raster's size, whatever the coordinates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/framebuffer.h"

namespace zorp {

namespace {

using i64 = long long;

// Coordinates beyond this are far off the raster: a segment reaching further is first cut to a box of
// this size, so the exact per-step arithmetic below cannot overflow.
constexpr i64 kFar = i64{1} << 24;

// Cuts the segment to [-kFar, kFar]^2 (Liang-Barsky); false when nothing of it lies inside.
bool CutToFarBox(i64& x1, i64& y1, i64& x2, i64& y2) {
  auto inside = [](i64 v) { return v >= -kFar && v <= kFar; };
  if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) return true;
  const double fx = static_cast<double>(x1), fy = static_cast<double>(y1);
  const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  double t0 = 0, t1 = 1;
  const double lim = static_cast<double>(kFar);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {fx + lim, lim - fx, fy + lim, lim - fy};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  x1 = std::llround(fx + t0 * dx);
  y1 = std::llround(fy + t0 * dy);
  x2 = std::llround(fx + t1 * dx);
  y2 = std::llround(fy + t1 * dy);
  return true;
}

}  // namespace

void Framebuffer::Plot(long long x, long long y, uint8_t colour) {
  if (x < 0 || x >= Width || y < 0 || y >= height_) return;
  pixels_[static_cast<size_t>(y * Width + x)] = colour;
}

// Step i of the line sits at major + i along the longer axis and at the rounded proportional offset on
// the other (the pixels Bresenham's algorithm picks). Only the steps whose major coordinate is on the
// raster are visited; the dash pattern keeps its phase from the first point even when that is clipped.
void Framebuffer::Line(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
  i64 ax = x1, ay = y1, bx = x2, by = y2;
  if (!CutToFarBox(ax, ay, bx, by)) return;
  DrawPendingOver(std::min(ay, by), std::max(ay, by));
  // A line wholly beside the raster plots nothing: most segments of a long map polyline are.
  if (std::max(ax, bx) < 0 || std::min(ax, bx) >= Width || std::max(ay, by) < 0 || std::min(ay, by) >= height_) {
    ++generation_;
    return;
  }
  const bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
  const i64 m0 = xMajor ? ax : ay, n0 = xMajor ? ay : ax;
  const i64 dm = std::llabs(xMajor ? bx - ax : by - ay), dn = std::llabs(xMajor ? by - ay : bx - ax);
  const i64 sm = (xMajor ? bx >= ax : by >= ay) ? 1 : -1, sn = (xMajor ? by >= ay : bx >= ax) ? 1 : -1;
  const i64 limit = xMajor ? Width : height_;
  // Steps i in [0, dm] with m0 + sm * i in [0, limit).
  i64 lo = sm > 0 ? -m0 : m0 - (limit - 1), hi = sm > 0 ? limit - 1 - m0 : m0;
  lo = std::max<i64>(lo, 0);
  hi = std::min(hi, dm);
  const auto c = static_cast<uint8_t>(colour & 15);
  if (lo <= hi) MarkRowsOverdrawn(ay, by);  // the pending cells were drawn on entry
  // The offset (2 i dn + dm) / (2 dm) is carried from step to step as a quotient and remainder:
  // dn <= dm, so it grows by at most one a step, and no step divides.
  const i64 den = 2 * std::max<i64>(dm, 1), step = 2 * dn;
  const bool onRaster =
      ax >= 0 && ax < Width && bx >= 0 && bx < Width && ay >= 0 && ay < height_ && by >= 0 && by < height_;
  if (onRaster && pattern == 0xFFFF) {
    // The map's short solid segments: the same pixels, walked as an index with no clipping.
    const i64 stepM = xMajor ? sm : sm * Width, stepN = xMajor ? sn * Width : sn;
    i64 at = ay * Width + ax, r = dm;  // step 0: dm / 2dm
    for (i64 i = 0; i <= dm; ++i) {
      pixels_[static_cast<size_t>(at)] = c;
      r += step;
      if (r >= den) {
        r -= den;
        at += stepN;
      }
      at += stepM;
    }
    ++generation_;
    return;
  }
  i64 q = 0, r = dm;  // step 0: dm / 2dm
  if (lo > 0) q = (2 * lo * dn + dm) / den, r = (2 * lo * dn + dm) % den;
  for (i64 i = lo; i <= hi; ++i) {
    if (pattern & (0x8000u >> (i & 15))) {
      const i64 n = n0 + sn * q, m = m0 + sm * i;
      if (xMajor) Plot(m, n, c);
      else Plot(n, m, c);
    }
    r += step;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
  ++generation_;
}

void Framebuffer::Box(int x1, int y1, int x2, int y2, int colour, bool filled) {
  if (!filled) {
    Line(x1, y1, x2, y1, colour);
    Line(x2, y1, x2, y2, colour);
    Line(x2, y2, x1, y2, colour);
    Line(x1, y2, x1, y1, colour);
    return;
  }
  const int left = std::max(0, std::min(x1, x2)), right = std::min(Width - 1, std::max(x1, x2));
  const int top = std::max(0, std::min(y1, y2)), bottom = std::min(height_ - 1, std::max(y1, y2));
  DrawPendingOver(top, bottom);
  for (int y = top; y <= bottom && left <= right; ++y)
    std::fill_n(pixels_.begin() + y * Width + left, right - left + 1, static_cast<uint8_t>(colour & 15));
  if (left <= right) Overdrawn(top, bottom);
  ++generation_;
}

// The outline of the ellipse with half-axes rx, ry, in two halves: where it is flatter than 45 degrees
// one pixel per column, elsewhere one per row, so it stays connected. Only columns and rows on the
// raster are visited.
void Framebuffer::Circle(int cx, int cy, int radius, int colour, double aspect) {
  if (radius < 0) return;
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 350.0 / 480.0;
  const auto c = static_cast<uint8_t>(colour & 15);
  const double rx = aspect <= 1 ? radius : radius / aspect, ry = aspect <= 1 ? radius * aspect : radius;
  const i64 top = static_cast<i64>(cy) - static_cast<i64>(std::ceil(ry)) - 1;
  const i64 bottom = static_cast<i64>(cy) + static_cast<i64>(std::ceil(ry)) + 1;
  ++generation_;
  Overdrawn(top, bottom);      // the text rows it crosses drawn first
  if (rx < 0.5 || ry < 0.5) {  // too thin for a curve: the line across it
    const i64 hx = std::llround(rx), hy = std::llround(ry);
    Line(static_cast<int>(std::max<i64>(cx - hx, INT32_MIN)), static_cast<int>(std::max<i64>(cy - hy, INT32_MIN)),
         static_cast<int>(std::min<i64>(cx + hx, INT32_MAX)), static_cast<int>(std::min<i64>(cy + hy, INT32_MAX)),
         colour);
    return;
  }
  const double diag = std::sqrt(rx * rx + ry * ry);
  // One half: steps u along an axis (centre cu, raster size lim) up to uEnd, offsets v = r_v sqrt(1 - (u/r_u)^2).
  auto half = [&](i64 cu, i64 cv, double ru, double rv, i64 lim, bool uIsX) {
    // One step past the 45-degree point, so the halves overlap where their roundings differ.
    const i64 uEnd = static_cast<i64>(std::min(std::floor(ru * ru / diag) + 1, std::floor(ru)));
    auto plot = [&](i64 u, i64 v) {
      if (uIsX) Plot(u, v, c);
      else Plot(v, u, c);
    };
    for (int side = -1; side <= 1; side += 2) {
      // u with cu + side*u on the raster.
      i64 lo = side > 0 ? -cu : cu - (lim - 1), hi = side > 0 ? lim - 1 - cu : cu;
      lo = std::max<i64>(lo, 0);
      hi = std::min(hi, uEnd);
      for (i64 u = lo; u <= hi; ++u) {
        const double f = static_cast<double>(u) / ru;
        const i64 v = std::llround(rv * std::sqrt(std::max(0.0, 1 - f * f)));
        plot(cu + side * u, cv + v);
        plot(cu + side * u, cv - v);
      }
    }
  };
  half(cx, cy, rx, ry, Width, true);
  half(cy, cx, ry, rx, height_, false);
}

// Scanline flood fill over 4-connected pixels that are not the border colour. The seen map lets the
// fill cross areas already in the fill colour without looping; the stack holds run starts only.
void Framebuffer::Paint(int x, int y, int colour, int borderColour) {
  if (x < 0 || x >= Width || y < 0 || y >= height_) return;
  DrawPending();
  const auto fill = static_cast<uint8_t>(colour & 15), border = static_cast<uint8_t>(borderColour & 15);
  std::vector<uint8_t> seen(pixels_.size(), 0);
  auto open = [&](int px, int py) {
    const size_t k = static_cast<size_t>(py * Width + px);
    return !seen[k] && pixels_[k] != border;
  };
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    const auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < Width - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      const size_t k = static_cast<size_t>(sy * Width + px);
      seen[k] = 1;
      pixels_[k] = fill;
    }
    Overdrawn(sy, sy);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) stack.emplace_back(px, ny);
    }
  }
  ++generation_;
}

}  // namespace zorp
