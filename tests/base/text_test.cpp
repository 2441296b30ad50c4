#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/whole_number.h"

namespace zorp {
namespace {

TEST(Text, MidLeftRightStayInsideTheText) {
  EXPECT_EQ(Mid("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(Mid("ABCDEF", 5, 10), "EF");
  EXPECT_EQ(Mid("ABCDEF", 7, 1), "");
  EXPECT_EQ(Mid("ABCDEF", 0, 2), "A");
  EXPECT_EQ(Mid("ABCDEF", -5, 2), "");
  EXPECT_EQ(Mid("ABCDEF", 3), "CDEF");
  EXPECT_EQ(Mid("ABC", 2, -1), "");
  EXPECT_EQ(Left("ABC", 5), "ABC");
  EXPECT_EQ(Left("ABC", -1), "");
  EXPECT_EQ(Right("ABC", 2), "BC");
  EXPECT_EQ(Right("ABC", 9), "ABC");
  EXPECT_EQ(At("ABC", 3), 'C');
  EXPECT_EQ(At("ABC", 4), '\0');
  EXPECT_EQ(At("ABC", 0), '\0');
}

TEST(Text, SetMidNeverChangesTheLength) {
  std::string s = "..........";
  SetMid(s, 3, "AB");
  EXPECT_EQ(s, "..AB......");
  SetMid(s, 9, "XYZ");
  EXPECT_EQ(s, "..AB....XY");
  SetMid(s, 11, "Q");
  SetMid(s, 0, "Q");
  EXPECT_EQ(s, "..AB....XY");
}

TEST(Text, InstrIsOneBasedWithZeroForAbsent) {
  EXPECT_EQ(Instr("N0CALL>ZIP:!", ">"), 7);
  EXPECT_EQ(Instr(8, "A>B>C", ">"), 0);
  EXPECT_EQ(Instr(3, "A>B>C", ">"), 4);
  EXPECT_EQ(Instr("ABC", "X"), 0);
  EXPECT_EQ(Instr(2, "ABC", ""), 2);
  EXPECT_EQ(Instr(9, "ABC", ""), 0);
  EXPECT_EQ(Instr(0, "ABC", "A"), 1);
}

TEST(Text, TrimCasePad) {
  EXPECT_EQ(RTrim("AB  "), "AB");
  EXPECT_EQ(LTrim("  AB "), "AB ");
  EXPECT_EQ(Trim("  "), "");
  EXPECT_EQ(UCase("n0call-9 é"), "N0CALL-9 é");
  EXPECT_EQ(PadTo("AB", 4), "AB  ");
  EXPECT_EQ(PadTo("ABCDE", 3), "ABC");
  EXPECT_EQ(PadTo("AB", 0), "");
}

// The view helpers the decoders compare with must agree with the copying forms, also where the
// word-at-a-time loops change over to single characters.
TEST(Text, ViewsAgreeWithCopies) {
  for (const std::string& s :
       std::vector<std::string>{"", " ", "AB", "AB       ", "AB        ", "AB         ", "A B" + std::string(16, ' '),
                                "A B" + std::string(17, ' '), std::string(24, ' '), "X" + std::string(7, ' ') + "Y"}) {
    EXPECT_EQ(std::string(RTrimView(s)), RTrim(s)) << '"' << s << '"';
    for (int col = -1; col <= 4; ++col) {
      EXPECT_EQ(std::string(MidView(s, col)), Mid(s, col));
      for (int n = -1; n <= 3; ++n) EXPECT_EQ(std::string(MidView(s, col, n)), Mid(s, col, n));
    }
    EXPECT_EQ(std::string(LeftView(s, 2)), Left(s, 2));
    std::string padded = s;
    PadInPlace(padded, 10);
    EXPECT_EQ(padded, PadTo(s, 10));
  }
  EXPECT_TRUE(SameText("N0CALL-9 ", "N0CALL-9 "));
  EXPECT_FALSE(SameText("N0CALL-9 ", "M0CALL-9 "));  // first word
  EXPECT_FALSE(SameText("N0CALL-9 ", "N0CALL-8 "));  // last byte of the first word
  EXPECT_FALSE(SameText("N0CALL-9 ", "N0CALL-9X"));  // the byte after it
  EXPECT_FALSE(SameText("N0CALL-9", "N0CALL-9 "));
  EXPECT_TRUE(SameText("", ""));
  EXPECT_TRUE(UpperEquals("?zorp?", "?ZORP?"));
  EXPECT_TRUE(UpperEquals("?Wx?", "?WX?"));
  EXPECT_FALSE(UpperEquals("?WX", "?WX?"));
  EXPECT_FALSE(UpperEquals("{wx?", "[WX?"));  // only letters change case
  EXPECT_EQ(Instr("p1 p2 ", "p2 "), 4);
  EXPECT_EQ(Instr(5, "p1 p2 ", "p2 "), 0);
}

struct ValCase {
  const char* text;
  double value;
};

TEST(Text, ValTakesTheLeadingNumericPart) {
  const ValCase cases[] = {
      {".5", 0.5},
      {" -3x", -3},
      {"abc", 0},
      {" 12 ", 12},
      {"-", 0},
      {"", 0},
      {"1800, Max", 1800},
      {"3.25N", 3.25},
      {"+7", 7},
      {"1E3", 1000},
      {"2E", 2},
      {"4.", 4},
      {"-.25", -0.25},
      {"  \t9", 9},
      {"1e999", 0},
      // Beyond the single range is no number: what a garbled packet or file says.
      {"1E39", 0},
      {"-1E39", 0},
      {"3.4028236E38", 0},
      {"3.4028235E38", 3.4028235e38},
      {"3E38", 3e38},
      // The plain form without an exponent, read the fast way, and where it hands over.
      {"340282360000000000000000000000000000000", 0},
      {"007.50", 7.5},
      {"5-3", 5},
      {"1.2.3", 1.2},
      {"-0", 0},
      {"1.5D2", 150},
      {"2d1", 20},
      {"-38.625,", -38.625},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << "Val(\"" << c.text << "\")";
}

struct NumCase {
  double x;
  const char* text;
};

TEST(Text, NumTextIsTheClassicPrintForm) {
  const NumCase cases[] = {
      {0.5, " .5"},
      {-2, "-2"},
      {1800, " 1800"},
      {0, " 0"},
      {-0.25, "-.25"},
      {0.1, " .1"},
      {42.3, " 42.3"},
      {1.0 / 3, " .3333333"},
      {1e7, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {9999999, " 9999999"},
      {0.00001, " 1E-05"},
      {-5, "-5"},
      {3.14159265, " 3.141593"},
      {8192, " 8192"},
      {-73.9857, "-73.9857"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumText(c.x), c.text) << "NumText(" << c.x << ")";
  EXPECT_EQ(NumTrim(1800), "1800");
  EXPECT_EQ(NumTrim(-0.5), "-.5");
}

// A value that is no single can only come from bad input; every formatter gives zero for it instead
// of reading past its own text (3E38 metres in feet, telemetry scaled by 1E38).
TEST(Text, FormattersTakeValuesThatAreNoSingle) {
  const double bad[] = {1e39,
                        -1e39,
                        9.8e38,
                        6.5e42,
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::max()};
  for (double x : bad) {
    EXPECT_EQ(NumText(x), " 0") << x;
    EXPECT_EQ(NumTrim(x), "0") << x;
    EXPECT_EQ(Fmt0(x, 6), "000000") << x;
    EXPECT_EQ(Single(x), 0) << x;
    EXPECT_FALSE(FitsSingle(x)) << x;
  }
  EXPECT_EQ(NumText(3.4028235e38), " 3.402823E+38");
  EXPECT_EQ(NumText(-3e38), "-3E+38");
  EXPECT_TRUE(FitsSingle(3.4028235e38));
  EXPECT_TRUE(FitsSingle(1e-50));
}

struct IntCase {
  double x;
  int clamped;                // ClampToInt(x, -10, 10)
  std::optional<int> within;  // IntWithin(x, -10, 10)
};

TEST(WholeNumber, OutsideNumbersBecomeIntsWithinTheirField) {
  const double inf = std::numeric_limits<double>::infinity();
  const IntCase cases[] = {
      {3.7, 3, 3},
      {-3.7, -3, -3},
      {10.9, 10, 10},
      {-10.9, -10, -10},
      {11, 10, std::nullopt},
      {-11, -10, std::nullopt},
      {1e30, 10, std::nullopt},
      {-1e30, -10, std::nullopt},
      {inf, 10, std::nullopt},
      {-inf, -10, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), 0, std::nullopt},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(ClampToInt(c.x, -10, 10), c.clamped) << c.x;
    EXPECT_EQ(IntWithin(c.x, -10, 10), c.within) << c.x;
  }
  const int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  EXPECT_EQ(ClampToInt(5e22, bottom, top), top);
  EXPECT_EQ(ClampToInt(-5e22, bottom, top), bottom);
  EXPECT_EQ(IntWithin(2147483647.5, 0, top), top);
  EXPECT_EQ(IntWithin(2147483648.0, 0, top), std::nullopt);
}

struct Fmt0Case {
  double x;
  int n;
  const char* text;
};

TEST(Text, Fmt0PadsCutsAndSigns) {
  const Fmt0Case cases[] = {
      {7, 3, "007"},   {-7, 3, "-07"},   {123456, 3, "456"}, {0.5, 2, "00"},    {1.5, 2, "02"},
      {2.5, 2, "02"},  {2.51, 2, "03"},  {-0.4, 2, "-0"},    {59.996, 2, "60"}, {0, 1, "0"},
      {-123, 2, "-3"}, {99.5, 3, "100"}, {1e20, 2, "00"},    {12, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Fmt0(c.x, c.n), c.text) << "Fmt0(" << c.x << "," << c.n << ")";
}

// Fmt0 writes the digits from the right; the whole number's decimal text, zero-padded and cut to its
// last n characters, is what it stands for. Every magnitude up to the 1e18 where its other path
// starts, signs, halves, and widths both shorter and longer than the number.
TEST(Text, Fmt0IsTheDigitsPaddedAndCut) {
  const auto reference = [](double x, int n) {
    const double a = std::nearbyint(std::fabs(x));
    std::string digits = std::to_string(static_cast<unsigned long long>(a));
    if (static_cast<int>(digits.size()) < n) digits.insert(0, static_cast<size_t>(n) - digits.size(), '0');
    std::string out = digits.substr(digits.size() - static_cast<size_t>(n));
    if (x < 0) out[0] = '-';
    return out;
  };
  std::mt19937_64 rnd(23);
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-1, 17.9)(rnd));
    double x = i % 3 == 0 ? std::floor(magnitude) + 0.5 : magnitude;  // halves go to even
    if (i % 2 == 1) x = -x;
    const int n = 1 + i % 20;
    ASSERT_EQ(Fmt0(x, n), reference(x, n)) << "Fmt0(" << x << "," << n << ")";
  }
}

}  // namespace
}  // namespace zorp
