#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "base/framebuffer.h"

namespace zorp {
namespace {

struct FontCase {
  const char* name;
  const uint8_t* (*font)();
  int height;
};

const FontCase kFonts[] = {{"8x14", Font8x14, 14}, {"8x8", Font8x8, 8}};

TEST(Fonts, BlankSpaceFullBlockAndALetter) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.name);
    const uint8_t* g = f.font();
    auto glyph = [&](int code) { return g + code * f.height; };
    EXPECT_TRUE(std::all_of(glyph(0x20), glyph(0x21), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(glyph(0xDB), glyph(0xDC), [](uint8_t b) { return b == 0xFF; }));
    EXPECT_GT(std::count_if(glyph('A'), glyph('B'), [](uint8_t b) { return b != 0; }), f.height / 2);
    // The lower half block covers exactly the bottom half of the cell.
    EXPECT_EQ(glyph(0xDC)[0], 0);
    EXPECT_EQ(glyph(0xDC)[f.height - 1], 0xFF);
  }
}

// The CP865 source font has the slashed o at 0x9B and 0x9D and a currency sign at 0xAF; the code page
// 437 set needs the cent sign, the yen sign and the right guillemet there.
TEST(Fonts, CodePage437GlyphsReplaceTheNordicOnes) {
  const uint8_t cp865Slashed14[14] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7C,
                                      0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00, 0x00};
  const uint8_t cp865Slashed8[8] = {0x00, 0x02, 0x7C, 0xCE, 0xD6, 0xE6, 0x7C, 0x80};
  EXPECT_FALSE(std::equal(cp865Slashed14, cp865Slashed14 + 14, Font8x14() + 0x9B * 14));
  EXPECT_FALSE(std::equal(cp865Slashed8, cp865Slashed8 + 8, Font8x8() + 0x9B * 8));
  // The cent sign: a vertical stroke through the top and bottom rows of a small c.
  const uint8_t* cent = Font8x14() + 0x9B * 14;
  EXPECT_EQ(cent[2], 0x18);
  EXPECT_EQ(cent[11], 0x18);
  // The right guillemet is a pair of arrowheads pointing right: its middle row is the rightmost.
  const uint8_t* raquo = Font8x14() + 0xAF * 14;
  EXPECT_NE(raquo[7] & 0x03, 0);
  EXPECT_EQ(raquo[5] & 0x03, 0);
}

}  // namespace
}  // namespace zorp
