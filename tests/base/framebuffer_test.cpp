#include "base/framebuffer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/error_trap.h"

namespace zorp {
namespace {

// The raster lines of one text row.
std::vector<uint8_t> RowPixels(const Framebuffer& fb, int row) {
  const auto& p = fb.Pixels();
  const int h = fb.GlyphHeight();
  return {p.begin() + (row - 1) * h * Framebuffer::Width, p.begin() + row * h * Framebuffer::Width};
}

// What a row looks like when the text is drawn on an otherwise untouched screen.
std::vector<uint8_t> Rendered(const std::string& text, int fg = 7, int bg = 0, int rows = 25) {
  Framebuffer ref;
  ref.SetMode(rows);
  ref.TextAt(1, 1, text, fg, bg);
  return RowPixels(ref, 1);
}

TEST(FramebufferText, PrintScrollsOnlyThePrintAreaCellsAndPixels) {
  Framebuffer fb;
  fb.TextAt(2, 1, "above", 7);
  fb.TextAt(6, 1, "below", 7);
  fb.ViewPrint(3, 5);
  EXPECT_EQ(fb.CursorRow(), 3);
  for (const char* line : {"L1", "L2", "L3"}) fb.Print(line, true);
  fb.Color(7, 1);
  fb.Print("L4", true);
  EXPECT_EQ(fb.RowText(2).substr(0, 5), "above");
  EXPECT_EQ(fb.RowText(3).substr(0, 2), "L3");
  EXPECT_EQ(fb.RowText(4).substr(0, 2), "L4");
  EXPECT_EQ(fb.RowText(5), std::string(80, ' '));
  EXPECT_EQ(fb.RowText(6).substr(0, 5), "below");
  EXPECT_EQ(fb.CursorRow(), 5);
  EXPECT_EQ(fb.CursorCol(), 1);
  // The raster moved with the cells; the new bottom row is blank in the current background.
  EXPECT_EQ(RowPixels(fb, 3), Rendered(std::string("L3") + std::string(78, ' ')));
  EXPECT_EQ(RowPixels(fb, 2), Rendered(std::string("above") + std::string(75, ' ')));
  EXPECT_EQ(fb.CellAt(5, 40).bg, 1);
  EXPECT_EQ(RowPixels(fb, 5), std::vector<uint8_t>(14 * 640, 1));
}

TEST(FramebufferText, WrapsAtColumn80AndWaitsForTheNextCharacter) {
  Framebuffer fb;
  fb.Locate(2, 78);
  fb.Print("ABCDE");
  EXPECT_EQ(fb.RowText(2).substr(77), "ABC");
  EXPECT_EQ(fb.RowText(3).substr(0, 3), "DE ");
  // A full bottom row does not scroll until one more character comes.
  fb.TextAt(1, 1, "top", 7);
  fb.Locate(25, 1);
  fb.Print(std::string(80, 'x'));
  EXPECT_EQ(fb.CursorRow(), 25);
  EXPECT_EQ(fb.CursorCol(), 81);
  EXPECT_EQ(fb.RowText(1).substr(0, 3), "top");
  fb.Print("y");
  EXPECT_EQ(fb.RowText(24), std::string(80, 'x'));
  EXPECT_EQ(fb.RowText(25).substr(0, 2), "y ");
  // Exactly 80 characters and a newline advance one row, not two.
  fb.Locate(5, 1);
  fb.Print(std::string(80, 'z'), true);
  EXPECT_EQ(fb.CursorRow(), 6);
  EXPECT_EQ(fb.CursorCol(), 1);
}

TEST(FramebufferText, BelowThePrintAreaTheCursorStopsAtTheLastRow) {
  Framebuffer fb;
  fb.ViewPrint(1, 10);
  fb.TextAt(1, 1, "kept", 7);
  fb.Locate(25, 1);
  fb.Print("one", true);
  fb.Print("two");
  EXPECT_EQ(fb.RowText(1).substr(0, 4), "kept");
  EXPECT_EQ(fb.RowText(25).substr(0, 3), "two");
}

TEST(FramebufferText, TextAtCutsAtColumn80AndLeavesTheCursor) {
  Framebuffer fb;
  fb.Locate(7, 9);
  fb.TextAt(1, 75, "0123456789", 14, 1);
  fb.TextAt(2, -2, "abcdef", 7);
  fb.TextAt(0, 1, "nowhere", 7);
  fb.TextAt(26, 1, "nowhere", 7);
  fb.TextAt(3, INT_MAX, "x", 7);
  fb.TextAt(3, INT_MIN, "x", 7);
  EXPECT_EQ(fb.RowText(1).substr(74), "012345");
  EXPECT_EQ(fb.RowText(2).substr(0, 4), "def ");
  EXPECT_EQ(fb.RowText(3), std::string(80, ' '));
  EXPECT_EQ(fb.CellAt(1, 80).fg, 14);
  EXPECT_EQ(fb.CellAt(1, 80).bg, 1);
  EXPECT_EQ(fb.CursorRow(), 7);
  EXPECT_EQ(fb.CursorCol(), 9);
  EXPECT_EQ(fb.CellAt(0, 1).ch, ' ');
  EXPECT_EQ(fb.CellAt(26, 81).ch, ' ');
}

TEST(FramebufferText, GlyphPixelsInForegroundOverBackground) {
  Framebuffer fb;
  fb.Color(14, 4);
  fb.Locate(2, 3);
  fb.Print("A");
  EXPECT_EQ(fb.CellAt(2, 3).ch, 'A');
  EXPECT_EQ(fb.CellAt(2, 3).fg, 14);
  EXPECT_EQ(fb.CellAt(2, 3).bg, 4);
  const uint8_t* glyph = Font8x14() + 'A' * 14;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(fb.Point(16 + x, 14 + y), (glyph[y] & (0x80 >> x)) ? 14 : 4) << x << "," << y;
  EXPECT_EQ(fb.Point(24, 14), 0);
  // Colours above 15 (the blink bit) keep their colour part; bg -1 keeps the background.
  fb.Color(16 + 2);
  EXPECT_EQ(fb.Foreground(), 2);
  fb.Print("\xDB");
  EXPECT_EQ(fb.Point(24, 14), 2);
  EXPECT_EQ(fb.CellAt(2, 4).bg, 4);
}

TEST(FramebufferText, ClsAndClearRowsUseTheCurrentBackground) {
  Framebuffer fb;
  fb.Print("text");
  fb.PSet(600, 340, 12);
  fb.Color(7, 1);
  fb.ViewPrint(4, 20);
  fb.Cls();
  EXPECT_EQ(fb.RowText(1), std::string(80, ' '));
  EXPECT_EQ(fb.Point(600, 340), 1);
  EXPECT_EQ(fb.CursorRow(), 4);
  fb.Color(7, 2);
  fb.ClearRows(2, 3);
  EXPECT_EQ(fb.Point(0, 13), 1);
  EXPECT_EQ(fb.Point(0, 14), 2);
  EXPECT_EQ(fb.Point(639, 41), 2);
  EXPECT_EQ(fb.Point(0, 42), 1);
  fb.ClearRows(-5, 100);  // clamped, no out-of-bounds write
  EXPECT_EQ(fb.Point(639, 349), 2);
}

TEST(FramebufferText, FortyThreeRowsUseTheSmallGlyphs) {
  Framebuffer fb;
  fb.SetMode(43);
  EXPECT_EQ(fb.Rows(), 43);
  EXPECT_EQ(fb.GlyphHeight(), 8);
  EXPECT_EQ(fb.Height(), 350);
  fb.TextAt(43, 80, "\xDB", 7);
  for (int y = 336; y < 344; ++y) EXPECT_EQ(fb.Point(639, y), 7) << y;
  EXPECT_EQ(fb.Point(639, 335), 0);
  EXPECT_EQ(fb.Point(639, 344), 0);
  fb.Locate(43, 1);
  fb.Print("last", true);
  EXPECT_EQ(fb.RowText(42).substr(0, 4), "last");
  EXPECT_EQ(RowPixels(fb, 42), Rendered(std::string("last") + std::string(75, ' ') + "\xDB", 7, 0, 43));
  // The short raster of 200 lines holds 25 rows of the small glyphs.
  fb.SetMode(25, 200);
  EXPECT_EQ(fb.GlyphHeight(), 8);
  EXPECT_EQ(fb.Pixels().size(), 640u * 200u);
}

TEST(FramebufferDraw, DashPatternRunsFromTheFirstPointBitFifteenFirst) {
  Framebuffer fb;
  fb.Line(0, 0, 39, 0, 15, 0xF0F0);
  fb.Line(0, 2, 20, 2, 15, 0x8001);
  std::string row0, row2;
  for (int x = 0; x < 40; ++x) row0 += fb.Point(x, 0) ? '#' : '.';
  for (int x = 0; x < 21; ++x) row2 += fb.Point(x, 2) ? '#' : '.';
  EXPECT_EQ(row0, "####....####....####....####....####....");
  EXPECT_EQ(row2, "#..............##....");
  // Drawn right to left the pattern starts at the right end.
  fb.Line(39, 4, 0, 4, 15, 0xC000);
  EXPECT_EQ(fb.Point(39, 4), 15);
  EXPECT_EQ(fb.Point(38, 4), 15);
  EXPECT_EQ(fb.Point(37, 4), 0);
  EXPECT_EQ(fb.Point(23, 4), 15);
  // A line starting off the raster keeps the phase of its real first point.
  fb.Line(-4, 6, 20, 6, 15, 0xF000);
  std::string row6;
  for (int x = 0; x < 16; ++x) row6 += fb.Point(x, 6) ? '#' : '.';
  EXPECT_EQ(row6, "............####");
}

TEST(FramebufferDraw, LinePixelsOnePerStepWithExactEnds) {
  Framebuffer fb;
  fb.Line(10, 10, 20, 15, 9);
  int count = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y) count += fb.Point(x, y) == 9;
  EXPECT_EQ(count, 11);
  EXPECT_EQ(fb.Point(10, 10), 9);
  EXPECT_EQ(fb.Point(20, 15), 9);
  for (int x = 10; x <= 20; ++x) {
    int inColumn = 0;
    for (int y = 10; y <= 15; ++y) inColumn += fb.Point(x, y) == 9;
    EXPECT_EQ(inColumn, 1) << x;
  }
  Framebuffer steep;
  steep.Line(5, 100, 8, 0, 3);
  for (int y = 0; y <= 100; ++y) {
    int inRow = 0;
    for (int x = 0; x < 20; ++x) inRow += steep.Point(x, y) == 3;
    EXPECT_EQ(inRow, 1) << y;
  }
  Framebuffer dot;
  dot.Line(7, 7, 7, 7, 5, 0x8000);
  EXPECT_EQ(dot.Point(7, 7), 5);
}

// Step i of a line from a to b sits at a + i along the longer axis and at the rounded share of the
// other, (2 i dn + dm) / (2 dm): the pixels every line must get, on the raster or crossing its edge.
std::vector<std::pair<int, int>> LinePixels(int x1, int y1, int x2, int y2) {
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const long m0 = xMajor ? x1 : y1, n0 = xMajor ? y1 : x1;
  const long dm = std::abs(xMajor ? x2 - x1 : y2 - y1), dn = std::abs(xMajor ? y2 - y1 : x2 - x1);
  const long sm = (xMajor ? x2 >= x1 : y2 >= y1) ? 1 : -1, sn = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  std::vector<std::pair<int, int>> out;
  for (long i = 0; i <= dm; ++i) {
    const long m = m0 + sm * i, n = n0 + sn * (dm == 0 ? 0 : (2 * i * dn + dm) / (2 * dm));
    const long x = xMajor ? m : n, y = xMajor ? n : m;
    if (x >= 0 && x < Framebuffer::Width && y >= 0 && y < 350)
      out.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  return out;
}

TEST(FramebufferDraw, EveryLineGetsThePixelsOfItsSteps) {
  struct Segment {
    int x1, y1, x2, y2;
  };
  const Segment cases[] = {
      {100, 100, 107, 103}, {100, 100, 93, 103},  {100, 100, 107, 97},  {100, 100, 93, 97},  // flat, 4 ways
      {100, 100, 103, 107}, {100, 100, 97, 107},  {100, 100, 103, 93},  {100, 100, 97, 93},  // steep, 4 ways
      {0, 0, 639, 349},     {639, 0, 0, 349},     {5, 5, 5, 5},         {10, 20, 30, 20},    // corners, dot, level
      {-20, 10, 30, 14},    {630, 340, 660, 360}, {300, -50, 310, 400}, {2, 3, 1, 3},        // across the edges
  };
  for (const Segment& c : cases) {
    const std::vector<std::pair<int, int>> want = LinePixels(c.x1, c.y1, c.x2, c.y2);
    // Solid, and with one step in sixteen dark (which takes the general path everywhere).
    for (uint16_t pattern : {uint16_t{0xFFFF}, uint16_t{0xFFFE}}) {
      Framebuffer fb;
      fb.Line(c.x1, c.y1, c.x2, c.y2, 12, pattern);
      int lit = 0;
      for (int y = 0; y < 350; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x) lit += fb.Point(x, y) == 12;
      int onSteps = 0;
      for (const auto& [x, y] : want) onSteps += fb.Point(x, y) == 12;
      EXPECT_EQ(lit, onSteps) << "only the steps are lit: " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
      if (pattern == 0xFFFF) {
        EXPECT_EQ(onSteps, static_cast<int>(want.size())) << c.x1 << "," << c.y1;
      }
    }
  }
}

TEST(FramebufferDraw, ExtremeCoordinatesAreClipped) {
  Framebuffer fb;
  fb.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 15);
  EXPECT_EQ(fb.Point(100, 100), 15);
  EXPECT_EQ(fb.Point(100, 101), 0);
  EXPECT_EQ(fb.Point(349, 349), 15);
  fb.Line(INT_MIN, 5, INT_MAX, 5, 2);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(fb.Point(x, 5), 2) << x;
  fb.Line(INT_MAX, INT_MAX, INT_MAX - 1, INT_MIN, 3);
  fb.Line(INT_MIN, INT_MAX, INT_MIN, INT_MIN, 3);
  fb.Line(-1000000000, 7, 1000000000, 8, 4);  // nearly flat over huge lengths stays on its rows
  EXPECT_TRUE(fb.Point(320, 7) == 4 || fb.Point(320, 8) == 4);
  fb.Circle(0, 0, INT_MAX, 6);
  fb.Circle(INT_MAX, INT_MIN, INT_MAX, 6, 1e-9);
  fb.Circle(INT_MIN, INT_MAX, 5, 6, 1e300);
  fb.Circle(320, 175, INT_MAX, 6, 0.5);
  fb.Paint(INT_MIN, INT_MAX, 1, 2);
  fb.PSet(INT_MIN, 0, 1);
  fb.Box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3);
  EXPECT_EQ(fb.Point(INT_MAX, 0), -1);
  EXPECT_EQ(fb.Point(0, -1), -1);
  fb.Box(INT_MAX, INT_MAX, INT_MIN, INT_MIN, 3, true);
  for (uint8_t p : fb.Pixels()) ASSERT_EQ(p, 3);
}

TEST(FramebufferDraw, BoxOutlineAndFill) {
  Framebuffer fb;
  fb.Box(30, 20, 10, 40, 5);
  EXPECT_EQ(fb.Point(10, 20), 5);
  EXPECT_EQ(fb.Point(30, 40), 5);
  EXPECT_EQ(fb.Point(20, 20), 5);
  EXPECT_EQ(fb.Point(10, 30), 5);
  EXPECT_EQ(fb.Point(20, 30), 0);
  fb.Box(630, 340, 700, 400, 6, true);
  EXPECT_EQ(fb.Point(639, 349), 6);
  EXPECT_EQ(fb.Point(629, 349), 0);
}

TEST(FramebufferDraw, CircleHonoursTheAspect) {
  Framebuffer fb;
  fb.Circle(320, 175, 100, 15);  // x radius 100, y radius 100 * 350/480
  EXPECT_EQ(fb.Point(420, 175), 15);
  EXPECT_EQ(fb.Point(220, 175), 15);
  EXPECT_EQ(fb.Point(320, 102), 15);
  EXPECT_EQ(fb.Point(320, 248), 15);
  EXPECT_EQ(fb.Point(320, 175), 0);
  EXPECT_EQ(fb.Point(421, 175), 0);
  // Closed outline: painting inside stays inside.
  fb.Paint(320, 175, 2, 15);
  EXPECT_EQ(fb.Point(400, 175), 2);
  EXPECT_EQ(fb.Point(320, 260), 0);
  EXPECT_EQ(fb.Point(0, 0), 0);
  Framebuffer tall;
  tall.Circle(100, 100, 50, 4, 2.0);  // above 1 the radius is the vertical one
  EXPECT_EQ(tall.Point(100, 50), 4);
  EXPECT_EQ(tall.Point(125, 100), 4);
  EXPECT_EQ(tall.Point(75, 100), 4);
  Framebuffer dot;
  dot.Circle(5, 5, 0, 4);
  EXPECT_EQ(dot.Point(5, 5), 4);
}

TEST(FramebufferDraw, CirclesOfAnySizeAreClosed) {
  for (double aspect : {0.2, 350.0 / 480.0, 1.0, 1.7, 5.0})
    for (int radius = 3; radius < 170; radius += 7) {
      Framebuffer fb;
      fb.Circle(320, 175, radius, 15, aspect);
      if (fb.Point(320, 175) != 0) continue;  // too thin to have an inside
      fb.Paint(320, 175, 2, 15);
      ASSERT_EQ(fb.Point(0, 0), 0) << "radius " << radius << " aspect " << aspect;
    }
}

TEST(FramebufferDraw, PaintStopsAtTheBorderAndCrossesItsOwnColour) {
  Framebuffer fb;
  fb.Box(100, 100, 200, 150, 4);
  fb.Line(150, 101, 150, 149, 2);  // already in the fill colour: not a border
  fb.PSet(10, 10, 2);
  fb.Paint(120, 125, 2, 4);
  EXPECT_EQ(fb.Point(101, 101), 2);
  EXPECT_EQ(fb.Point(199, 149), 2);
  EXPECT_EQ(fb.Point(180, 125), 2);
  EXPECT_EQ(fb.Point(100, 125), 4);
  EXPECT_EQ(fb.Point(99, 125), 0);
  EXPECT_EQ(fb.Point(201, 125), 0);
  EXPECT_EQ(fb.Point(150, 99), 0);
  // Starting on the border paints nothing; an open screen fills completely.
  fb.Paint(100, 100, 9, 4);
  EXPECT_EQ(fb.Point(100, 100), 4);
  Framebuffer open;
  open.Paint(0, 0, 11, 4);
  for (uint8_t p : open.Pixels()) ASSERT_EQ(p, 11);
}

TEST(Framebuffer, GenerationMovesWithEveryVisibleChange) {
  Framebuffer fb;
  uint64_t g = fb.Generation();
  auto changed = [&] {
    const bool moved = fb.Generation() != g;
    g = fb.Generation();
    return moved;
  };
  fb.Print("x");
  EXPECT_TRUE(changed());
  fb.TextAt(3, 3, "y", 1);
  EXPECT_TRUE(changed());
  fb.PSet(1, 1, 1);
  EXPECT_TRUE(changed());
  fb.Line(0, 0, 5, 5, 1);
  EXPECT_TRUE(changed());
  fb.Circle(50, 50, 5, 1);
  EXPECT_TRUE(changed());
  fb.Paint(50, 50, 3, 1);
  EXPECT_TRUE(changed());
  fb.Box(1, 1, 4, 4, 1, true);
  EXPECT_TRUE(changed());
  fb.Cls();
  EXPECT_TRUE(changed());
  fb.Locate(4, 4);
  fb.Color(3);
  EXPECT_FALSE(changed());
}

// Printing what a cell already shows is skipped, so the raster must still come out as a fresh print
// would wherever graphics went over the text, or the text scrolled, or the colours changed.
TEST(Framebuffer, ReprintingTheSameTextRedrawsOnlyWhatGraphicsOrScrollingDisturbed) {
  Framebuffer fb;
  fb.TextAt(2, 1, "ABC", 14, 1);
  uint64_t g = fb.Generation();
  fb.TextAt(2, 1, "ABC", 14, 1);
  EXPECT_EQ(fb.Generation(), g);  // nothing moved: a window need not present again

  struct Case {
    const char* name;
    void (*disturb)(Framebuffer&);
  };
  const Case cases[] = {
      {"line across", [](Framebuffer& f) { f.Line(0, 20, 639, 20, 12); }},
      {"filled box", [](Framebuffer& f) { f.Box(2, 15, 30, 27, 4, true); }},
      {"circle", [](Framebuffer& f) { f.Circle(12, 21, 6, 10); }},
      {"pixel", [](Framebuffer& f) { f.PSet(9, 16, 15); }},
      {"paint", [](Framebuffer& f) { f.Paint(0, 14, 5, 14); }},
      {"raster cleared", [](Framebuffer& f) { f.ClearRaster(2); }},
  };
  const std::vector<uint8_t> fresh = Rendered("ABC", 14, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Framebuffer t;
    t.TextAt(2, 1, "ABC", 14, 1);
    c.disturb(t);
    g = t.Generation();
    t.TextAt(2, 1, "ABC", 14, 1);
    EXPECT_NE(t.Generation(), g);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(t.Point(x, 14 + y), fresh[static_cast<size_t>(y * Framebuffer::Width + x)]) << x << "," << y;
  }

  // A line drawn elsewhere leaves the row's cells as they are shown.
  Framebuffer far;
  far.TextAt(2, 1, "ABC", 14, 1);
  far.Line(0, 300, 639, 300, 12);
  g = far.Generation();
  far.TextAt(2, 1, "ABC", 14, 1);
  EXPECT_EQ(far.Generation(), g);

  // Scrolling moves what a row shows along with its cells; new colours are drawn.
  Framebuffer s;
  s.ViewPrint(1, 3);
  s.Locate(2, 1);
  s.Print("ABC", true);
  s.Print("XY", true);
  s.Print("", true);  // row 2 scrolled to row 1, "XY" to row 2
  s.TextAt(1, 1, "ABC", 7, 0);
  s.TextAt(2, 1, "ABC", 7, 0);
  EXPECT_EQ(RowPixels(s, 1), Rendered("ABC"));
  EXPECT_EQ(RowPixels(s, 2), Rendered("ABC"));
  s.TextAt(2, 1, "ABC", 7, 4);
  EXPECT_EQ(RowPixels(s, 2), Rendered("ABC", 7, 4));
}

// Glyphs are drawn when the raster is next needed: what comes out must be what drawing each at once
// gives, in order — graphics drawn after a print go over it, a clear after a print wipes it, a row
// blanked and printed shows the print.
TEST(Framebuffer, DeferredGlyphsKeepTheOrderOfDrawing) {
  Framebuffer fb;
  fb.TextAt(1, 1, "\xDB\xDB", 15, 0);  // full blocks
  fb.Line(0, 5, 15, 5, 4);
  EXPECT_EQ(fb.Point(3, 5), 4);
  EXPECT_EQ(fb.Point(3, 6), 15);
  fb.TextAt(2, 1, "\xDB", 15, 0);
  fb.ClearRaster(1);
  EXPECT_EQ(fb.Point(3, 16), 1);
  fb.TextAt(3, 1, std::string(80, ' '), 7, 0);
  fb.TextAt(3, 1, "ABC", 14, 1);
  Framebuffer ref;
  ref.TextAt(1, 1, "ABC", 14, 1);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(fb.Point(x, 28 + y), ref.Point(x, y)) << x << "," << y;
}

TEST(Framebuffer, PaletteIsTheEgaSet) {
  EXPECT_EQ(Framebuffer::PaletteRgb(0), 0x000000u);
  EXPECT_EQ(Framebuffer::PaletteRgb(6), 0xAA5500u);
  EXPECT_EQ(Framebuffer::PaletteRgb(7), 0xAAAAAAu);
  EXPECT_EQ(Framebuffer::PaletteRgb(8), 0x555555u);
  EXPECT_EQ(Framebuffer::PaletteRgb(14), 0xFFFF55u);
  EXPECT_EQ(Framebuffer::PaletteRgb(15), 0xFFFFFFu);
}

class FramebufferPng : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zorp-png-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(FramebufferPng, WritesTheRasterAsRgb) {
  Framebuffer fb;
  fb.PSet(639, 349, 14);
  fb.PSet(0, 0, 1);
  const std::string path = (dir_ / "shot.png").string();
  fb.SavePng(path);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  const size_t last = (349 * 640 + 639) * 3;
  EXPECT_EQ(rgb[last], 0xFF);
  EXPECT_EQ(rgb[last + 1], 0xFF);
  EXPECT_EQ(rgb[last + 2], 0x55);
  EXPECT_EQ(rgb[0], 0x00);
  EXPECT_EQ(rgb[2], 0xAA);
  EXPECT_EQ(rgb[3], 0x00);
}

TEST_F(FramebufferPng, FailureIsDeviceErrorAndLeavesNothing) {
  Framebuffer fb;
  const std::string path = (dir_ / "missing" / "shot.png").string();
  try {
    fb.SavePng(path);
    FAIL() << "no error";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.number, err::DeviceIO);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// Glyphs of rows a raster operation does not touch are drawn later than it, all at once: random
// text and drawing, with the raster read after every step on one screen and only at the end on the
// other, give the same pixels (text over drawings, drawings over text, in both heights).
TEST(Framebuffer, DeferredGlyphsGiveThePixelsOfImmediateOnes) {
  for (const int rows : {25, 43}) {
    Framebuffer eager, lazy;
    eager.SetMode(rows);
    lazy.SetMode(rows);
    uint32_t seed = 99u + static_cast<uint32_t>(rows);
    auto rnd = [&seed](int n) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int step = 0; step < 3000; ++step) {
      const int op = rnd(7), x = rnd(700) - 30, y = rnd(400) - 25, x2 = rnd(700) - 30, y2 = rnd(400) - 25;
      const int colour = rnd(16), row = 1 + rnd(rows), col = 1 + rnd(80), bg = rnd(2), size = rnd(9);
      const std::string text(static_cast<size_t>(1 + rnd(12)), static_cast<char>('A' + rnd(26)));
      for (Framebuffer* fb : {&eager, &lazy}) {
        switch (op) {
          case 0:
          case 1: fb->TextAt(row, col, text, colour, bg); break;
          case 2: fb->Line(x, y, x2, y2, colour); break;
          case 3: fb->Box(x, y, x + size, y + size, colour, true); break;
          case 4: fb->Box(x, y, x2, y2, colour); break;
          case 5: fb->PSet(x, y, colour); break;
          default: fb->Circle(x, y, 2 * size, colour); break;
        }
      }
      (void)eager.Pixels();
      if (step % 500 == 499) {
        ASSERT_EQ(eager.Pixels(), lazy.Pixels()) << rows << " step " << step;
      }
    }
    EXPECT_EQ(eager.Pixels(), lazy.Pixels()) << rows;
  }
}

// Text is written four cells at a time: every length, start column (off either edge too), colour and
// character lands in exactly the cells it covers, and nothing beside them changes.
TEST(Framebuffer, TextLandsInTheCellsItCovers) {
  Framebuffer fb;
  std::vector<Framebuffer::Cell> model(static_cast<size_t>(fb.Rows()) * Framebuffer::Cols);
  for (int row = 1; row <= fb.Rows(); ++row)
    for (int col = 1; col <= Framebuffer::Cols; ++col)
      model[static_cast<size_t>((row - 1) * Framebuffer::Cols + col - 1)] = fb.CellAt(row, col);
  std::srand(23);
  for (int step = 0; step < 3000; ++step) {
    const int row = 1 + std::rand() % fb.Rows(), col = -10 + std::rand() % 100;
    std::string text(static_cast<size_t>(std::rand() % 100), ' ');
    for (char& ch : text) ch = static_cast<char>(std::rand() % 256);
    const int fg = std::rand() % 32, bg = std::rand() % 32;
    fb.TextAt(row, col, text, fg, bg);
    for (int k = 0; k < static_cast<int>(text.size()); ++k) {
      const int c = col + k;
      if (c < 1 || c > Framebuffer::Cols) continue;
      model[static_cast<size_t>((row - 1) * Framebuffer::Cols + c - 1)] =
          Framebuffer::Cell{static_cast<uint8_t>(text[static_cast<size_t>(k)]), static_cast<uint8_t>(fg & 15),
                            static_cast<uint8_t>(bg & 15)};
    }
    for (int c = 1; c <= Framebuffer::Cols; ++c)
      ASSERT_TRUE(fb.CellAt(row, c) == model[static_cast<size_t>((row - 1) * Framebuffer::Cols + c - 1)])
          << "step " << step << " column " << c;
  }
  for (int row = 1; row <= fb.Rows(); ++row)
    for (int col = 1; col <= Framebuffer::Cols; ++col)
      ASSERT_TRUE(fb.CellAt(row, col) == model[static_cast<size_t>((row - 1) * Framebuffer::Cols + col - 1)]);
}

}  // namespace
}  // namespace zorp
