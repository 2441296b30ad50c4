// The text layer of the screen and the raster memory it draws into.
#include "base/framebuffer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zorp {

Framebuffer::Framebuffer() { SetMode(25, 350); }

void Framebuffer::SetMode(int rows, int height) {
  height_ = height == 200 ? 200 : 350;
  rows_ = std::clamp(rows < 1 ? 25 : rows, 1, height_ / 8);
  // The tall glyphs when they fit (25 rows on 350 lines), else the 8x8 set (43 rows, or 200 lines).
  glyphH_ = rows_ * 14 <= height_ ? 14 : 8;
  for (int y = 0; y < height_; ++y) rowOfY_[static_cast<size_t>(y)] = static_cast<uint8_t>(y / glyphH_);
  cells_.assign(static_cast<size_t>(rows_ * Cols), Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  pixels_.assign(static_cast<size_t>(Width * height_), static_cast<uint8_t>(bg_));
  shown_.assign(static_cast<size_t>(rows_), {});
  pending_.assign(static_cast<size_t>(rows_), {});
  drawn_.assign(cells_.size(), Cell{});
  anyPending_ = false;
  viewTop_ = 1;
  viewBottom_ = rows_;
  curRow_ = curCol_ = 1;
  ++generation_;
}

Framebuffer::Cell& Framebuffer::CellRef(int row, int col) {
  return cells_[static_cast<size_t>((row - 1) * Cols + (col - 1))];
}

const Framebuffer::Cell& Framebuffer::CellAt(int row, int col) const {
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
  std::fill(cells_.begin(), cells_.end(), Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(bg_));
  for (auto& row : shown_) row.reset();
  for (auto& row : pending_) row.reset();
  anyPending_ = false;
  curRow_ = viewTop_;
  curCol_ = 1;
  ++generation_;
}

void Framebuffer::ClearRows(int top, int bottom) {
  top = std::max(1, top);
  bottom = std::min(rows_, bottom);
  if (top > bottom) return;
  const Cell blank{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  std::fill(cells_.begin() + (top - 1) * Cols, cells_.begin() + bottom * Cols, blank);
  std::fill(pixels_.begin() + (top - 1) * glyphH_ * Width, pixels_.begin() + bottom * glyphH_ * Width,
            static_cast<uint8_t>(bg_));
  for (int r = top; r <= bottom; ++r) {
    shown_[static_cast<size_t>(r - 1)].reset();
    pending_[static_cast<size_t>(r - 1)].reset();
  }
  ++generation_;
}

void Framebuffer::ViewPrint(int top, int bottom) {
  viewTop_ = std::clamp(top, 1, rows_);
  viewBottom_ = std::clamp(bottom, viewTop_, rows_);
  curRow_ = viewTop_;
  curCol_ = 1;
}

void Framebuffer::ViewPrintAll() { ViewPrint(1, rows_); }

// Column Cols + 1 is where the cursor rests after the last column was printed: the wrap waits for the
// next character, so a full bottom row does not scroll and a saved cursor can be put back exactly.
void Framebuffer::Locate(int row, int col) {
  curRow_ = std::clamp(row, 1, rows_);
  curCol_ = std::clamp(col, 1, Cols + 1);
}

void Framebuffer::Color(int fg, int bg) {
  fg_ = fg & 15;
  if (bg >= 0) bg_ = bg & 15;
}

void Framebuffer::ScrollUp() {
  DrawPending();
  if (viewBottom_ > viewTop_) {
    std::memmove(&cells_[static_cast<size_t>((viewTop_ - 1) * Cols)], &cells_[static_cast<size_t>(viewTop_ * Cols)],
                 static_cast<size_t>((viewBottom_ - viewTop_) * Cols) * sizeof(Cell));
    const size_t line = static_cast<size_t>(glyphH_ * Width);
    std::memmove(&pixels_[(viewTop_ - 1) * line], &pixels_[viewTop_ * line], (viewBottom_ - viewTop_) * line);
    std::move(shown_.begin() + viewTop_, shown_.begin() + viewBottom_, shown_.begin() + (viewTop_ - 1));
    std::memmove(&drawn_[static_cast<size_t>((viewTop_ - 1) * Cols)], &drawn_[static_cast<size_t>(viewTop_ * Cols)],
                 static_cast<size_t>((viewBottom_ - viewTop_) * Cols) * sizeof(Cell));
  }
  ClearRows(viewBottom_, viewBottom_);
}

// The cursor's move to the next line: only the print area scrolls; below it the cursor stops at the
// last row.
void Framebuffer::NextLine() {
  curCol_ = 1;
  if (curRow_ == viewBottom_) ScrollUp();
  else if (curRow_ < rows_) ++curRow_;
}

void Framebuffer::Print(std::string_view text, bool newline) {
  for (char ch : text) {
    if (curCol_ > Cols) NextLine();
    PutCell(curRow_, curCol_, Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
    ++curCol_;
  }
  if (newline) NextLine();
}

void Framebuffer::TextAt(int row, int col, std::string_view text, int fg, int bg) {
  if (row < 1 || row > rows_ || col > Cols || text.empty()) return;
  // The columns of text that land on the row, first..last.
  const long first = std::max(1L, static_cast<long>(col));
  const long last = std::min(static_cast<long>(Cols), static_cast<long>(col) + static_cast<long>(text.size()) - 1);
  if (first > last) return;
  const auto f = static_cast<uint8_t>(fg & 15), b = static_cast<uint8_t>(bg & 15);
  const size_t n = static_cast<size_t>(last - first + 1);
  Cell* cell = &CellRef(row, static_cast<int>(first));
  const char* from = text.data() + (first - col);
  size_t k = 0;
  if constexpr (std::endian::native == std::endian::little && sizeof(Cell) == 3) {
    // Every packet rewrites the bottom row: four cells (twelve bytes) are put together in three
    // words and stored at once, instead of a byte at a time.
    const uint32_t fb = f | static_cast<uint32_t>(b) << 8;
    for (; k + 4 <= n; k += 4) {
      const uint32_t c0 = static_cast<uint8_t>(from[k]), c1 = static_cast<uint8_t>(from[k + 1]);
      const uint32_t c2 = static_cast<uint8_t>(from[k + 2]), c3 = static_cast<uint8_t>(from[k + 3]);
      const uint32_t w0 = c0 | fb << 8 | c1 << 24, w1 = fb | c2 << 16 | static_cast<uint32_t>(f) << 24,
                     w2 = b | c3 << 8 | fb << 16;
      auto* to = reinterpret_cast<unsigned char*>(cell + k);
      std::memcpy(to, &w0, 4);
      std::memcpy(to + 4, &w1, 4);
      std::memcpy(to + 8, &w2, 4);
    }
  }
  for (; k < n; ++k) cell[k] = Cell{static_cast<uint8_t>(from[k]), f, b};
  pending_[static_cast<size_t>(row - 1)] |= (~std::bitset<Cols>() >> (Cols - n)) << static_cast<size_t>(first - 1);
  anyPending_ = true;
}

void Framebuffer::PutCell(int row, int col, Cell cell) {
  CellRef(row, col) = cell;
  pending_[static_cast<size_t>(row - 1)].set(static_cast<size_t>(col - 1));
  anyPending_ = true;
}

void Framebuffer::DrawPendingRows(long long y1, long long y2) const {
  if (y1 > y2) std::swap(y1, y2);
  if (y2 < 0 || y1 >= height_) return;
  const int first = RowOfY(std::max(0LL, y1));
  const int last = std::min(RowOfY(std::min<long long>(height_ - 1, y2)), rows_ - 1);
  // Most pixels drawn lie under rows with nothing pending (the status lines wait elsewhere): those
  // are passed over without the look at every row that drawing ends with.
  bool any = false;
  for (int r = std::max(first, 0); r <= last && static_cast<size_t>(r) < pending_.size() && !any; ++r)
    any = pending_[static_cast<size_t>(r)].any();
  if (any) DrawPendingCells(first, last);
}

void Framebuffer::DrawPendingCells(int first, int last) const {
  bool drew = false;
  for (size_t r = static_cast<size_t>(std::max(first, 0)); r <= static_cast<size_t>(last) && r < pending_.size(); ++r) {
    auto& pending = pending_[r];
    if (pending.none()) continue;
    auto& shown = shown_[r];
    // Only the cells put: a map label is a few cells of its row.
    for (size_t c = pending._Find_first(); c < static_cast<size_t>(Cols); c = pending._Find_next(c)) {
      const size_t i = r * Cols + c;
      if (shown.test(c) && drawn_[i] == cells_[i]) continue;
      DrawGlyph(i);
      drawn_[i] = cells_[i];
      shown.set(c);
      drew = true;
    }
    pending.reset();
  }
  anyPending_ = std::any_of(pending_.begin(), pending_.end(), [](const auto& row) { return row.any(); });
  if (drew) ++generation_;
}

void Framebuffer::DrawGlyph(size_t index) const {
  const Cell& cell = cells_[index];
  const int row = static_cast<int>(index / Cols) + 1, col = static_cast<int>(index % Cols) + 1;
  std::unique_ptr<GlyphRows>& table = glyphRows_[static_cast<size_t>(cell.fg * 16 + cell.bg)];
  if (!table) {
    table = std::make_unique<GlyphRows>();
    for (unsigned bits = 0; bits < 256; ++bits) {
      uint8_t eight[8];
      for (int x = 0; x < 8; ++x) eight[x] = (bits & (0x80u >> x)) ? cell.fg : cell.bg;
      std::memcpy(&(*table)[bits], eight, sizeof eight);
    }
  }
  const uint8_t* glyph = (glyphH_ == 14 ? Font8x14() : Font8x8()) + cell.ch * glyphH_;
  uint8_t* p = &pixels_[static_cast<size_t>(((row - 1) * glyphH_) * Width + (col - 1) * 8)];
  for (int y = 0; y < glyphH_; ++y, p += Width) std::memcpy(p, &(*table)[glyph[y]], 8);
}

void Framebuffer::Overdrawn(long long y1, long long y2) {
  DrawPendingOver(y1, y2);
  MarkRowsOverdrawn(y1, y2);
}

void Framebuffer::MarkRowsOverdrawn(long long y1, long long y2) {
  if (y1 > y2) std::swap(y1, y2);
  if (y2 < 0 || y1 >= height_) return;
  // Both ends are on the raster here, so the rows divide in int: every line drawn comes through.
  const int first = RowOfY(std::max(0LL, y1));
  const int last = RowOfY(std::min<long long>(height_ - 1, y2));
  for (int r = first; r <= last && r < rows_; ++r) shown_[static_cast<size_t>(r)].reset();
}

void Framebuffer::PSet(int x, int y, int colour) {
  if (x < 0 || x >= Width || y < 0 || y >= height_) return;
  DrawPendingOver(y, y);
  pixels_[static_cast<size_t>(y * Width + x)] = static_cast<uint8_t>(colour & 15);
  Overdrawn(y, y);
  ++generation_;
}

void Framebuffer::Bits8(int left, int top, const uint8_t* rows, int count, int colour) {
  const auto c = static_cast<uint8_t>(colour & 15);
  bool drew = false;
  for (int r = 0; r < count; ++r) {
    const long long y = static_cast<long long>(top) + r;
    if (rows[r] == 0 || y < 0 || y >= height_) continue;
    uint8_t* line = &pixels_[static_cast<size_t>(y * Width)];
    bool onRow = false;
    for (int b = 0; b < 8; ++b) {
      const long long x = static_cast<long long>(left) + b;
      if (!(rows[r] & (0x80u >> b)) || x < 0 || x >= Width) continue;
      // The glyphs pending on this row are drawn before the first pixel lands, as PSet does.
      if (!onRow) DrawPendingOver(y, y);
      onRow = true;
      line[x] = c;
    }
    if (onRow) MarkRowsOverdrawn(y, y);
    drew = drew || onRow;
  }
  if (drew) ++generation_;
}

int Framebuffer::Point(int x, int y) const {
  if (x < 0 || x >= Width || y < 0 || y >= height_) return -1;
  DrawPendingOver(y, y);
  return pixels_[static_cast<size_t>(y * Width + x)];
}

void Framebuffer::ClearRaster(int colour) {
  DrawPending();  // what was printed before is wiped with the rest, as it would have been
  std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(colour & 15));
  for (auto& row : shown_) row.reset();
  ++generation_;
}

uint32_t Framebuffer::PaletteRgb(int colour) {
  static const uint32_t ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return ega[colour & 15];
}

}  // namespace zorp
