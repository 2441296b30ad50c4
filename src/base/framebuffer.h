// The screen: an EGA-style text layer of 80 x ScreenRows cells over a 640 x 350 (or 200) raster of
// 16 colours, the same memory shown by the SDL window and dumped by headless mode. Printing text
// writes the cell and draws its glyph into the raster (text and graphics share one surface, as on the
// original display); drawing never changes the cells.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

class Framebuffer {
 public:
  static constexpr int Width = 640;
  static constexpr int Cols = 80;

  struct Cell {
    uint8_t ch = ' ';
    uint8_t fg = 7;
    uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
  };

  Framebuffer();

  // 25 rows with 8x14 glyphs on 350 lines, or 43 rows with 8x8 glyphs; height 350 or 200.
  void SetMode(int rows, int height = 350);
  int Rows() const { return rows_; }
  int Height() const { return height_; }
  int GlyphHeight() const { return glyphH_; }

  // Text layer (rows and columns from 1).
  void Cls();                           // clears cells and raster, cursor to the print area's top
  void ClearRows(int top, int bottom);  // blanks whole text rows, cells and raster
  void ViewPrint(int top, int bottom);  // the rows that scroll when printing runs off the bottom
  void ViewPrintAll();
  // Column 81 is the rest after printing the last column: the wrap waits for the next character.
  void Locate(int row, int col);
  int CursorRow() const { return curRow_; }
  int CursorCol() const { return curCol_; }
  void Color(int fg, int bg = -1);  // bg -1 keeps the current background
  int Foreground() const { return fg_; }
  // Prints at the cursor in the current colours, wrapping at column 80 and scrolling the print area;
  // newline moves to column 1 of the next row afterwards. Bytes are code page 437 characters.
  void Print(std::string_view text, bool newline = false);
  // Writes text at a cell without moving the cursor and without scrolling (cut at column 80).
  void TextAt(int row, int col, std::string_view text, int fg, int bg = 0);
  const Cell& CellAt(int row, int col) const;
  std::string RowText(int row) const;  // the 80 characters of a row

  // Raster (pixels from 0; colours 0..15).
  void PSet(int x, int y, int colour);
  // An 8-pixel-wide bitmap, one byte a row with bit 7 leftmost: each set bit as a PSet, the clear
  // ones left as they are (a map symbol's glyph), at the cost of one PSet a row.
  void Bits8(int left, int top, const uint8_t* rows, int count, int colour);
  int Point(int x, int y) const;  // -1 outside
  // A line with a 16-bit dash pattern (bit 15 first, repeating along the line), as LINE ... , style.
  void Line(int x1, int y1, int x2, int y2, int colour, uint16_t pattern = 0xFFFF);
  void Box(int x1, int y1, int x2, int y2, int colour, bool filled = false);
  void Circle(int cx, int cy, int radius, int colour, double aspect = 350.0 / 480.0);
  // Flood fill from (x, y) with colour up to pixels of borderColour (PAINT).
  void Paint(int x, int y, int colour, int borderColour);
  void ClearRaster(int colour = 0);

  // Width x Height indices.
  const std::vector<uint8_t>& Pixels() const {
    DrawPending();
    return pixels_;
  }
  // Bumped by every change, so a window presents only when something moved (printing what a text
  // cell already shows changes nothing).
  uint64_t Generation() const {
    DrawPending();
    return generation_;
  }
  // Whether anything may have moved since generation, without drawing what is pending (cells put
  // since count, even if they turn out to show what was there): cheap enough for every idle turn.
  bool MayHaveChanged(uint64_t generation) const { return anyPending_ || generation_ != generation; }

  // The 16-colour palette as 0xRRGGBB.
  static uint32_t PaletteRgb(int colour);

  // The raster as a PNG file (RGB). Throws TrapError{57} when it cannot be written.
  void SavePng(const std::string& path) const;

 private:
  // Puts a cell; its glyph is drawn when the raster is next needed (DrawPending), so a cell written
  // twice before that (a row blanked, then printed) is drawn once, and not at all when the raster
  // already shows exactly it.
  void PutCell(int row, int col, Cell cell);
  // Draws the glyphs of the cells put since the raster was last needed. Every reader of the raster
  // and every raster operation calls it first, so the result is as if each glyph had been drawn at
  // once, in order.
  void DrawPending() const {
    if (anyPending_) DrawPendingCells(0, rows_ - 1);
  }
  // The same for the text rows over raster rows y1..y2 only: an operation that draws or reads there
  // alone commutes with the glyphs of every other row, which can wait (a station plotted on the map
  // leaves the status lines printed for its packet pending).
  void DrawPendingOver(long long y1, long long y2) const {
    if (anyPending_) DrawPendingRows(y1, y2);
  }
  void DrawPendingRows(long long y1, long long y2) const;
  void DrawPendingCells(int first, int last) const;  // text rows first..last, from 0
  void DrawGlyph(size_t index) const;
  // The raster under text rows y1 / glyphH .. y2 / glyphH no longer shows their cells' glyphs alone.
  void Overdrawn(long long y1, long long y2);
  void MarkRowsOverdrawn(long long y1, long long y2);  // Overdrawn, when nothing is pending
  void ScrollUp();
  void NextLine();
  void Plot(long long x, long long y, uint8_t colour);  // clipped, without bumping the generation
  Cell& CellRef(int row, int col);

  int rows_ = 25, height_ = 350, glyphH_ = 14;
  // The text row (from 0) of each raster line: every drawing operation asks for the rows it
  // touches, and a look-up costs less than the two divisions by the glyph height.
  std::array<uint8_t, 350> rowOfY_{};
  int RowOfY(long long y) const { return rowOfY_[static_cast<size_t>(y)]; }
  int viewTop_ = 1, viewBottom_ = 25;
  int curRow_ = 1, curCol_ = 1;
  int fg_ = 7, bg_ = 0;
  std::vector<Cell> cells_;
  // The raster and what the glyph drawing keeps beside it are brought up to date on reading, hence
  // mutable; the screen is used from one thread.
  mutable std::vector<uint8_t> pixels_;
  // Per text row, the cells whose raster shows the glyph of drawn_ there and nothing else. Drawing
  // over a row clears its bits.
  mutable std::vector<std::bitset<Cols>> shown_;
  mutable std::vector<Cell> drawn_;
  // Per text row, the cells put since the last DrawPending.
  mutable std::vector<std::bitset<Cols>> pending_;
  mutable bool anyPending_ = false;
  // The eight pixels of a glyph row for each bit pattern, per colour pair (fg * 16 + bg), built when
  // the pair is first drawn.
  using GlyphRows = std::array<uint64_t, 256>;
  mutable std::array<std::unique_ptr<GlyphRows>, 256> glyphRows_;
  mutable uint64_t generation_ = 0;
};

// An 0xRRGGBB picture as a PNG file, replacing `path` only once it is whole.
void WriteRgbPng(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels);

// Glyph bitmaps of the code page 437 fonts: 256 glyphs, one byte per row, bit 7 leftmost.
const uint8_t* Font8x14();  // 14 bytes per glyph
const uint8_t* Font8x8();   // 8 bytes per glyph

}  // namespace zorp
