#include "decode/positions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/notices.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

TEST(DegMin, Table) {
  struct Row {
    double degrees;
    const char* want;
  };
  const Row rows[] = {
      {49.0583, "04903.50"},  // 0.0583 x 60 = 3.498 minutes
      {72.0292, "07201.75"},  // 1.752 minutes
      {-33.5, "03330.00"},    // south and east are written by magnitude
      {-151.25, "15115.00"},
      {0, "00000.00"},
      {0.0001, "00000.01"},  // 0.006 minutes
      {179.999, "17959.94"},
      {-33.0, "03300.00"},  // a whole negative value is whole degrees, not one less and 60 minutes
      {-0.5, "00030.00"},
      // 59.9999 minutes round to 60.00 and the degrees stay as they are.
      {10 + 59.9999 / 60, "01060.00"},
      // What is no single is a bad position: written as none.
      {1e39, "00000.00"},
      {-std::numeric_limits<double>::infinity(), "00000.00"},
      {std::numeric_limits<double>::quiet_NaN(), "00000.00"},
  };
  for (const Row& r : rows) EXPECT_EQ(DegMin(r.degrees), r.want) << r.degrees;
}

TEST(FormatPosition, Table) {
  struct Row {
    double lat, lon;
    char table;
    const char* want;
  };
  const Row rows[] = {
      {49.0583, 72.0292, '/', "4903.50N/07201.75W"},
      {-33.5, -151.25, '\\', "3330.00S\\15115.00E"},
      {0, 0, '/', "0000.00N/00000.00W"},      // zero is north and west
      {0, -0.5, '/', "0000.00N/00030.00E"},   // 000 degrees east is negative
      {10, 190, '/', "1000.00N/17000.00E"},   // beyond 180 west is east
      {10, -190, '/', "1000.00N/17000.00W"},  // beyond 180 east is west
      {0, 180, '/', "0000.00N/18000.00W"},
      {0, -180, '/', "0000.00N/18000.00E"},
      {1 + 59.9999 / 60, 2 + 59.9999 / 60, '/', "0160.00N/00260.00W"},
  };
  for (const Row& r : rows) {
    const std::string got = FormatPosition(r.lat, r.lon, r.table);
    EXPECT_EQ(got, r.want) << r.lat << " " << r.lon;
    EXPECT_EQ(got.size(), 18u);
  }
}

// Header "N0CALL>ZORP:" puts the colon at 12; the information field is the type, the 7-character
// time (already inserted for "=" and "!"), then the 13-character block and the comment.
constexpr int kColon = 12;
const std::string kHead = "N0CALL>ZORP:=010500z";

TEST(DecodeCompressed, RewritesIntoThePlainLayout) {
  // Latitude "5L!" = 91^2 x 20 + 91 x 43 + 0 = 169533 / 4186 = 40.5 -> 49.5 N.
  // Longitude "<*e" = 91^2 x 27 + 91 x 9 + 68 = 224474 / 2093 = 107.24988 -> 72.75012 W = 72 deg 45.007 min.
  // The fourth digits ("!" and "7") are ignored. c "7" = 22 -> course 88; s "P" = 47 -> 1.08^47 - 1 = 36.2.
  // T: "[" = 58 (origin 2, source 24), "T" = 51 (origin 3, source 16), "u" = 84 (origin 4, source 16,
  // above 63), "n" = 77 (origin 5, source 8, above 63), "?" = 30 (origin 6, source 24), "!" = 0.
  struct Row {
    const char* block;
    const char* want;  // everything after the time field
  };
  const Row rows[] = {
      {"/5L!!<*e7>7P[comment", "4930.00N/07245.01W>088/036/comment"},
      // A blank c: no course/speed, no separator, and the type byte means nothing.
      {"/5L!!<*e7> sTcomment", "4930.00N/07245.01W>comment"},
      {"/5L!!<*e7>   comment", "4930.00N/07245.01W>comment"},
      // "{" gives a range: s "9" = 24 -> 2 x 1.08^24 = 12.68.
      {"/5L!!<*e7>{9!comment", "4930.00N/07245.01W>Rng0013/comment"},
      // c "|" and "}" carry nothing, but the separator stays.
      {"/5L!!<*e7>|9!comment", "4930.00N/07245.01W>/comment"},
      {"/5L!!<*e7>}9!comment", "4930.00N/07245.01W>/comment"},
      // c "z" = 89 is the last course: 356.
      {"/5L!!<*e7>z!!", "4930.00N/07245.01W>356/000/"},
      // Source 16: c s = "S]" = 50 x 91 + 60 = 4610 -> 1.0023^4610 = 39768 feet.
      {"/5L!!<*e7>S]Tcomment", "4930.00N/07245.01W>/A=039768/comment"},
      // Origin above 3 with a source: the comment names them.
      {"/5L!!<*e7>S]ucomment", "4930.00N/07245.01W>/A=039768//KPC3/Good GGA fix"},
      {"/5L!!<*e7>7Pncomment", "4930.00N/07245.01W>088/036//Pico/Good GLL fix"},
      {"/5L!!<*e7>7P?comment", "4930.00N/07245.01W>088/036//Trkr/Last RMC fix"},
      // Overlays "a" .. "j" become the digits "0" .. "9"; other tables stay.
      {"a5L!!<*e7>7P!x", "4930.00N007245.01W>088/036/x"},
      {"j5L!!<*e7>7P!x", "4930.00N907245.01W>088/036/x"},
      {"\\5L!!<*e7>7P!x", "4930.00N\\07245.01W>088/036/x"},
      {"D5L!!<*e7>7P!x", "4930.00ND07245.01W>088/036/x"},
      // All digits zero: 90 N, 180 W.
      {"/!!!!!!!!-7P!", "9000.00N/18000.00W-088/036/"},
  };
  for (const Row& r : rows) {
    test::Rig rig;
    std::string line = kHead + r.block;
    ASSERT_TRUE(DecodeCompressed(rig.z, line, kColon + 7)) << r.block;
    EXPECT_EQ(line, kHead + r.want) << r.block;
  }
}

TEST(DecodeCompressed, RejectsShortOrNonBase91BlocksUnchanged) {
  const char* blocks[] = {
      "/5L!!<*e7>7P",    // no type byte: too short
      "/5L !<*e7>7P!x",  // a blank among the latitude digits
      "/5L!!<*e~>7P!x",  // "~" is beyond the 91 digits
      "/5L!!<*e\x7f>7P!x", "",
  };
  for (const char* b : blocks) {
    test::Rig rig;
    const std::string before = kHead + b;
    std::string line = before;
    EXPECT_FALSE(DecodeCompressed(rig.z, line, kColon + 7)) << b;
    EXPECT_EQ(line, before);
  }
  test::Rig rig;
  std::string tiny = "N0>Z:";
  EXPECT_FALSE(DecodeCompressed(rig.z, tiny, 0));
  EXPECT_EQ(tiny, "N0>Z:");
}

TEST(Base91, DigitsAndScalesAreSharedWithTheEncoder) {
  EXPECT_EQ(Base91Digit('!'), 0);
  EXPECT_EQ(Base91Digit('{'), 90);
  EXPECT_EQ(Base91Char(90), '{');
  EXPECT_FALSE(IsBase91(' '));
  EXPECT_FALSE(IsBase91('|'));
  EXPECT_DOUBLE_EQ(Base91Group("5L!!"), 169533);
  EXPECT_DOUBLE_EQ(CompressedLatitude("5L!!"), 49.5);
  EXPECT_NEAR(CompressedLongitude("<*e7"), 72.75012, 1e-5);
}

// Grid texts blank the lower digits; reading a blank as 0 gives the value truncated to what is shown.
double Number(std::string t) {
  for (char& ch : t)
    if (ch == ' ') ch = '0';
  return Val(t);
}
double LatOf(const std::string& t) { return Number(t.substr(0, 2)) + Number(t.substr(2, 5)) / 60; }
double LonOf(const std::string& t) { return Number(t.substr(9, 3)) + Number(t.substr(12, 5)) / 60; }

TEST(ParseGrid, SquareSpreadLimits) {
  const double nearlyOne = 0.9999999;
  GridFix low = ParseGrid("[FN42]", 0, 0);
  ASSERT_TRUE(low.valid);
  EXPECT_EQ(low.style, 4);
  EXPECT_NEAR(low.latitude, 42.0, 1e-5);
  EXPECT_NEAR(low.longitude, 71.5, 1e-5);
  GridFix high = ParseGrid("[FN42]", nearlyOne, nearlyOne);
  EXPECT_NEAR(high.latitude, 42 + 70.0 / 96, 1e-5);  // 42.73
  EXPECT_NEAR(high.longitude, 68.5, 1e-5);

  low = ParseGrid("[FN42LA]", 0, 0);
  ASSERT_TRUE(low.valid);
  EXPECT_EQ(low.style, 6);
  // L is sub-square 11 (55 minutes east of 72 W); A is 0.
  EXPECT_NEAR(low.latitude, 42.01, 1e-5);
  EXPECT_NEAR(low.longitude, 72 - 55.0 / 60 - 0.02, 1e-5);  // 71.0633
  high = ParseGrid("[FN42LA]", nearlyOne, nearlyOne);
  EXPECT_NEAR(high.latitude, 42.01 + 90.0 / 2400, 1e-5);      // 42.0475
  EXPECT_NEAR(high.longitude, 71.06333 - 90.0 / 1200, 1e-4);  // 70.9883
}

TEST(ParseGrid, TextsAndRejections) {
  struct Row {
    const char* window;
    const char* want;
  };
  const Row rows[] = {
      {"[FN42]", "420 .  N/0713 .  W"},    // 42 N, 71.5 W, units of minutes and hundredths blank
      {"[FN42LA]", "4200.  N/07103.  W"},  // 42.01 N (0.6 min), 71.0633 W (3.8 min)
      {"[fn42la]", "4200.  N/07103.  W"},  // letters in capitals
      {"[JJ00]", "000 .  N/0003 .  E"},    // 0 N, 0.5 E
      {">FN42,WI", "420 .  N/0713 .  W"},  // destination field: a four-character grid ends at ","
      {"[FNAB]", ""},                      // letters where the square digits belong
      {"[FN4A]", ""},
      {"[FN42L]", ""},  // half a sub-square
      {"[FN42L5]", ""},
      {"[SS00]", ""},  // field S is 90 N
      {"[ZZ99]", ""},
      {"[FN4", ""},  // cut off before the square digits
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(GridPositionText(ParseGrid(r.window, 0, 0)), r.want) << r.window;
}

TEST(DecodeGrid, SpreadsOverTheSquareWithItsBlanks) {
  test::Rig rig;
  const std::string line4 = "N0CALL>ZORP:[FN42]hello", line6 = "N0CALL>ZORP:[FN42LA]hello";
  for (int k = 0; k < 200; ++k) {
    const std::string t4 = DecodeGrid(rig.z, line4, kColon);
    ASSERT_EQ(t4.size(), 18u);
    EXPECT_EQ(t4.substr(3, 4), " .  ");
    EXPECT_EQ(t4.substr(13, 4), " .  ");
    EXPECT_EQ(t4.substr(7, 2), "N/");
    EXPECT_EQ(t4[17], 'W');
    // The tens of minutes keep 42 .. 42.73 N and 68.5 .. 71.5 W to within 10 minutes below.
    EXPECT_GE(LatOf(t4), 42.0 - 1e-9);
    EXPECT_LE(LatOf(t4), 42 + 70.0 / 96);
    EXPECT_GE(LonOf(t4), 68.5 - 10.0 / 60);
    EXPECT_LE(LonOf(t4), 71.5);

    const std::string t6 = DecodeGrid(rig.z, line6, kColon);
    ASSERT_EQ(t6.size(), 18u);
    EXPECT_EQ(t6.substr(4, 3), ".  ");
    EXPECT_EQ(t6.substr(14, 3), ".  ");
    EXPECT_GE(LatOf(t6), 42.01 - 1.0 / 60);
    EXPECT_LE(LatOf(t6), 42.05);
    EXPECT_GE(LonOf(t6), 70.98 - 1.0 / 60);
    EXPECT_LE(LonOf(t6), 71.07);
  }
  EXPECT_EQ(rig.z.rx.ActivityLabel, "GS done");
  EXPECT_TRUE(rig.platform.tones().empty());
}

TEST(DecodeGrid, DrawsTheSpreadFromTheClocksGenerator) {
  test::Rig a, b;
  const std::string line = "N0CALL>ZORP:[FN42LA]";
  a.platform.clock().Seed(7);
  b.platform.clock().Seed(7);
  const std::string got = DecodeGrid(a.z, line, kColon);
  const double r1 = b.platform.clock().Rnd(), r2 = b.platform.clock().Rnd();
  EXPECT_EQ(got, GridPositionText(ParseGrid("[FN42LA]", r1, r2)));
}

TEST(DecodeGrid, MorseOfTheSquareWhenEnabledAndNothingForABadGrid) {
  test::Rig rig, reference;
  rig.z.ui.CwEnabled = true;
  EXPECT_EQ(DecodeGrid(rig.z, "N0CALL>ZORP:[FNAB]x", kColon), "");
  EXPECT_TRUE(rig.platform.tones().empty());
  EXPECT_EQ(rig.z.rx.ActivityLabel, "GS done");

  EXPECT_NE(DecodeGrid(rig.z, "N0CALL>ZORP:[FN42]x", kColon), "");
  SendMorse(reference.z, "FN42");
  ASSERT_EQ(rig.platform.tones().size(), reference.platform.tones().size());
  for (size_t k = 0; k < rig.platform.tones().size(); ++k) {
    EXPECT_EQ(rig.platform.tones()[k].hz, reference.platform.tones()[k].hz);
    EXPECT_EQ(rig.platform.tones()[k].ticks, reference.platform.tones()[k].ticks);
  }
}

TEST(DecodeGrid, DestinationFieldWindowStartsAfterTheSourceCall) {
  test::Rig a, b;
  // "N0CALL" ends at 6: the window is ">FN42LA,".
  const std::string got = DecodeGrid(a.z, "N0CALL>FN42LA,WIDE:]/[hi", 6);
  const double r1 = b.platform.clock().Rnd(), r2 = b.platform.clock().Rnd();
  EXPECT_EQ(got, GridPositionText(ParseGrid("[FN42LA]", r1, r2)));
  EXPECT_EQ(got.substr(0, 3), "420");
}

// Random bytes of random lengths, run under the sanitizers, must never read past a line or throw.
TEST(PositionDecoders, GarbageIsSurvived) {
  test::Rig rig;
  Clock& rnd = rig.platform.clock();
  for (int k = 0; k < 3000; ++k) {
    std::string tail;
    const int n = static_cast<int>(rnd.Rnd() * 30);
    // Half the lines printable, so that many blocks get past the digit check.
    const int span = k % 2 ? 256 : 96, base = k % 2 ? 0 : 32;
    for (int i = 0; i < n; ++i) tail += static_cast<char>(base + static_cast<int>(rnd.Rnd() * span));
    std::string line = kHead + tail;
    const std::string before = line;
    if (DecodeCompressed(rig.z, line, kColon + 7)) {
      // The plain layout the position decoder then checks: hemispheres at c + 16 and c + 26.
      EXPECT_NE(std::string("NS").find(At(line, kColon + 16)), std::string::npos) << line;
      EXPECT_NE(std::string("EW").find(At(line, kColon + 26)), std::string::npos) << line;
    } else {
      EXPECT_EQ(line, before);
    }
    const std::string grid = DecodeGrid(rig.z, "N0CALL>ZORP:" + tail, kColon);
    EXPECT_TRUE(grid.empty() || grid.size() == 18u);
  }
}

}  // namespace
}  // namespace zorp
