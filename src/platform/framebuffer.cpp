// Interim text layer and raster; the glyph renderer arrives with the fonts.
#include "platform/framebuffer.h"

#include <algorithm>
#include <cstdlib>

namespace zorp {

// Keeps the screen twice, as character cells and as a raster of four-bit colours. Text calls write
// a cell and then have DrawGlyph repaint its rectangle, while drawing calls go straight to the
// raster and leave the cells alone. Rows and columns count from 1, pixels from 0. SetMode sizes
// both arrays, so it has to run before anything else touches them. A change to the picture raises
// generation_; moving the cursor or choosing colours does not.
Framebuffer::Framebuffer() { SetMode(25, 350); }

void Framebuffer::SetMode(int rows, int height) {
  rows_ = rows == 43 ? 43 : 25;
  height_ = height == 200 ? 200 : 350;
  // Cell heights fit the 350-line raster: 43 * 8 = 344 and 25 * 14 = 350.
  glyphH_ = rows_ == 43 ? 8 : 14;
  cells_.assign(static_cast<size_t>(rows_ * Cols), Cell{});
  pixels_.assign(static_cast<size_t>(Width * height_), 0);
  viewTop_ = 1;
  viewBottom_ = rows_;
  curRow_ = curCol_ = 1;
  ++generation_;
}

// Does no range check: callers must pass a row in 1..rows_ and a column in 1..Cols.
Framebuffer::Cell& Framebuffer::CellRef(int row, int col) {
  return cells_[static_cast<size_t>((row - 1) * Cols + (col - 1))];
}

const Framebuffer::Cell& Framebuffer::CellAt(int row, int col) const {
  // Out-of-range reads share this static cell, so the returned reference never dangles.
  static const Cell blank{};
  if (row < 1 || row > rows_ || col < 1 || col > Cols) return blank;
  return cells_[static_cast<size_t>((row - 1) * Cols + (col - 1))];
}

std::string Framebuffer::RowText(int row) const {
  std::string s(Cols, ' ');
  for (int c = 1; c <= Cols; ++c) s[static_cast<size_t>(c - 1)] = static_cast<char>(CellAt(row, c).ch);
  return s;
}

void Framebuffer::Cls() {
  // Clears every row, not just the ViewPrint window; only the cursor goes by the window.
  std::fill(cells_.begin(), cells_.end(), Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  ClearRaster(bg_);
  curRow_ = viewTop_;
  curCol_ = 1;
}

void Framebuffer::ClearRows(int top, int bottom) {
  for (int r = std::max(1, top); r <= std::min(rows_, bottom); ++r)
    for (int c = 1; c <= Cols; ++c) {
      CellRef(r, c) = Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
      DrawGlyph(r, c);
    }
  ++generation_;
}

void Framebuffer::ViewPrint(int top, int bottom) {
  viewTop_ = std::clamp(top, 1, rows_);
  // The lower bound is the new viewTop_, so the window keeps at least one row: ViewPrint(10, 5)
  // gives 10 to 10.
  viewBottom_ = std::clamp(bottom, viewTop_, rows_);
  curRow_ = viewTop_;
  curCol_ = 1;
}

void Framebuffer::ViewPrintAll() { ViewPrint(1, rows_); }

void Framebuffer::Locate(int row, int col) {
  curRow_ = std::clamp(row, 1, rows_);
  curCol_ = std::clamp(col, 1, Cols);
}

void Framebuffer::Color(int fg, int bg) {
  fg_ = fg & 15;
  // A negative bg keeps the current background.
  if (bg >= 0) bg_ = bg & 15;
}

void Framebuffer::ScrollUp() {
  // Runs downwards so that each row is copied before it is overwritten.
  for (int r = viewTop_; r < viewBottom_; ++r)
    for (int c = 1; c <= Cols; ++c) CellRef(r, c) = CellRef(r + 1, c);
  for (int c = 1; c <= Cols; ++c) CellRef(viewBottom_, c) = Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  for (int r = viewTop_; r <= viewBottom_; ++r)
    for (int c = 1; c <= Cols; ++c) DrawGlyph(r, c);
}

void Framebuffer::Print(std::string_view text, bool newline) {
  for (char ch : text) {
    // The wrap waits for the next character, so a text that exactly fills the row and ends with a
    // newline moves down one row, not two.
    if (curCol_ > Cols) {
      curCol_ = 1;
      if (curRow_ >= viewBottom_) ScrollUp();
      else ++curRow_;
    }
    CellRef(curRow_, curCol_) = Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
    DrawGlyph(curRow_, curCol_);
    ++curCol_;
  }
  if (newline) {
    curCol_ = 1;
    if (curRow_ >= viewBottom_) ScrollUp();
    else ++curRow_;
  }
  ++generation_;
}

void Framebuffer::TextAt(int row, int col, std::string_view text, int fg, int bg) {
  if (row < 1 || row > rows_) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    // Clips instead of wrapping: "ABCD" at column -1 shows C in column 1 and D in column 2.
    if (c < 1) continue;
    if (c > Cols) break;
    CellRef(row, c) = Cell{static_cast<uint8_t>(text[i]), static_cast<uint8_t>(fg & 15), static_cast<uint8_t>(bg & 15)};
    DrawGlyph(row, c);
  }
  ++generation_;
}

void Framebuffer::DrawGlyph(int row, int col) {
  const Cell& cell = CellAt(row, col);
  const int y0 = (row - 1) * glyphH_, x0 = (col - 1) * 8;
  for (int y = 0; y < glyphH_; ++y)
    for (int x = 0; x < 8; ++x) PSet(x0 + x, y0 + y, cell.bg);
}

void Framebuffer::PSet(int x, int y, int colour) {
  // The drawing routines rely on this clipping and may pass points outside the raster.
  if (x < 0 || x >= Width || y < 0 || y >= height_) return;
  pixels_[static_cast<size_t>(y * Width + x)] = static_cast<uint8_t>(colour & 15);
  ++generation_;
}

int Framebuffer::Point(int x, int y) const {
  if (x < 0 || x >= Width || y < 0 || y >= height_) return -1;
  return pixels_[static_cast<size_t>(y * Width + x)];
}

void Framebuffer::Line(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
  long dx = std::labs(static_cast<long>(x2) - x1), dy = -std::labs(static_cast<long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // Bresenham's method, with dy held negative. From (0,0) to (4,2), e starts at 4 - 2 = 2 and the
  // points are (0,0), (1,1), (2,1), (3,2), (4,2).
  long e = dx + dy;
  long x = x1, y = y1;
  int bit = 15;
  for (long steps = 0; steps <= dx - dy && steps < 4000; ++steps) {
    if (pattern & (1u << bit)) PSet(static_cast<int>(x), static_cast<int>(y), colour);
    // The pattern moves on for gaps and clipped points too, and starts again after 16.
    bit = bit == 0 ? 15 : bit - 1;
    if (x == x2 && y == y2) break;
    const long e2 = 2 * e;
    if (e2 >= dy) { e += dy; x += sx; }
    if (e2 <= dx) { e += dx; y += sy; }
  }
}

void Framebuffer::Box(int x1, int y1, int x2, int y2, int colour, bool filled) {
  if (filled) {
    // Rows are cut to the raster, so a huge box costs no more than the visible height.
    for (int y = std::max(0, std::min(y1, y2)); y <= std::min(height_ - 1, std::max(y1, y2)); ++y)
      Line(std::max(-1, std::min(x1, x2)), y, std::min(Width, std::max(x1, x2)), y, colour);
    return;
  }
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

void Framebuffer::Circle(int, int, int, int, double) {}
void Framebuffer::Paint(int, int, int, int) {}

void Framebuffer::ClearRaster(int colour) {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(colour & 15));
  ++generation_;
}

uint32_t Framebuffer::PaletteRgb(int colour) {
  static const uint32_t ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return ega[colour & 15];
}

void Framebuffer::SavePng(const std::string&) const {}

}  // namespace zorp
