/*
 * Checks how stored station lines turn into a map: first the pure steps (colour, filter match,
 * radio range, position and age), then the drawing itself. The drawing tests put a line into a
 * station row, plot it, and read pixels or text back from the same screen. Drawings stay on that
 * screen until Cls or a new rig, so a test that probes one spot twice must clear it or count on
 * being overdrawn. Filter, fade, net mode and view sit in the shared state and have to be set
 * before the plot call.
 */
#include "maps/plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>

#include "base/text.h"
#include "map_fixture.h"
#include "maps/map_view.h"
#include "maps/station_plots.h"

namespace zorp {
namespace {

using test::StationLine;

// The stamp fixes the present at day 22, 14:30 UTC, against which report ages are measured. The
// view is centred on 40 N 75 W, where most test lines lie, with a range of 2.
struct PlotRig : test::MapRig {
  PlotRig() {
    z.stn.ZuluStamp = "221430z";
    View(40, 75, 2);
  }
  // Row 1 is overwritten and the count stays 1, so a test can plot many lines in turn without
  // their piling up in the list. The filter is read from the state at this moment.
  bool Plot(const std::string& line) {
    z.stn.Line(1) = line;
    z.stn.StnCount = 1;
    return PlotStation(z, 1, z.maps.StationFilter);
  }
  // The colour of the left edge of a primary symbol's frame, drawn for the line last plotted.
  int Frame() {
    // The position is worked out again from row 1 and the present view. Changing either between
    // Plot and Frame would move the probe away from what was drawn.
    double lat = 0, lon = 0;
    StationPosition(z.stn.Line(1), lat, lon);
    const Pixel p = ScreenPoint(z, lat, lon);
    return At(p.x - 5, p.y);
  }
  // Rounding instead of cutting off matters because callers pass computed positions such as 175 -
  // half, which rarely fall on a whole pixel.
  int At(double x, double y) {
    return z.io.screen().Point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }
};

TEST(StationColour, ByMarkReportTypeAndMicEMessage) {
  struct Case {
    std::string line;
    int colour;
  };
  // The type character decides the colour in the first eight rows. The last two show what
  // overrides or extends it: the mark 'A' turns an '@' line from 15 to 12, and a '`' line takes
  // its colour from the "/M4/" in its comment.
  const Case cases[] = {
      {StationLine("A", '@', "", ' '), 15},
      {StationLine("A", '=', "", ' '), 15},
      {StationLine("A", '*', "", ' '), 13},
      {StationLine("A", '!', "", ' '), 7},
      {StationLine("A", '_', "", ' '), 1},
      {StationLine("A", '+', "", ' '), 14},
      {StationLine("A", '-', "", ' '), 8},
      {StationLine("A", '\'', "", ' '), 12},
      {StationLine("A", '@', "", ' ', "", 'A'), 12},
      {StationLine("A", '`', PadTo("", 18), ' ', PadTo("", 13) + "/M4/"), 6},
  };
  for (const Case& c : cases) EXPECT_EQ(StationColour(c.line), c.colour) << c.line;
}

TEST(FilterMatch, SymbolClassesAndMarks) {
  struct Case {
    const char* filter;
    char table, code, mark, type;
    bool match;
  };
  // A class may hold symbols from both tables, and the same code can differ between them: "DoD"
  // takes "\_" but not "/_". "DoM" also accepts an overlay character, '3', in place of the table.
  // "spcl" looks at the mark and "obj" at the type, while a two-character filter such as "/>" must
  // match table and code exactly.
  const Case cases[] = {
      {"DoD", '/', '#', ' ', '!', true},   {"DoD", '\\', '_', ' ', '!', true}, {"DoD", '/', '_', ' ', '!', false},
      {"DoW", '/', '_', ' ', '!', true},   {"DoW", '\\', 'W', ' ', '!', true}, {"DoW", '/', '>', ' ', '!', false},
      {"DoM", '/', '>', ' ', '!', true},   {"DoM", '3', '>', ' ', '!', true},  {"DoM", '\\', 'k', ' ', '!', false},
      {"DoN", '/', 'W', ' ', '!', true},   {"DoT", '/', 'x', ' ', '!', true},  {"spcl", '/', 'x', 'T', '!', true},
      {"spcl", '/', 'x', 'X', '!', false}, {"obj", '/', 'x', ' ', '*', true},  {"/>", '/', '>', ' ', '!', true},
      {"/>", '\\', '>', ' ', '!', false},
  };
  for (const Case& c : cases) {
    // The table character stands between latitude and longitude, at column 27, and the code
    // follows the longitude at column 37.
    const std::string line =
        StationLine("A", c.type, "4000.00N" + std::string(1, c.table) + "07500.00W", c.code, "", c.mark);
    EXPECT_EQ(LineMatchesFilter(c.filter, line), c.match) << c.filter << " " << c.table << c.code;
  }
}

TEST(FilterMatch, ARowTestedWithTheSymbolGiven) {
  test::Rig r;
  // The row holds a car, "/>", yet the answer follows the symbol passed in: "/_" fails for the
  // same row. Row 500, which is not filled here, fails even with the symbol that matched for row
  // 1.
  r.z.stn.Line(1) = StationLine("A", '!', "4000.00N/07500.00W", '>');
  EXPECT_TRUE(FilterMatch(r.z, "DoM", 1, "/>"));
  EXPECT_FALSE(FilterMatch(r.z, "DoM", 1, "/_"));
  EXPECT_FALSE(FilterMatch(r.z, "DoM", 500, "/>"));
}

TEST(PhgRange, PowerHeightGainAndRanges) {
  test::Rig r;
  // The digits are power, height, gain and direction. For 5132 the power is 5 squared = 25, the
  // height 10 x 2^1 = 20 and the gain 3 dB = 10^0.3, which gives a range of about 7.95; the last
  // digit has no part in it.
  EXPECT_NEAR(PhgRange(r.z, "PHG5132"), std::sqrt(2 * 20 * std::sqrt(25 * std::pow(10, 0.3) / 20)), 1e-9);
  EXPECT_EQ(PhgRange(r.z, "Rng0025"), 25);
  // Power digit 0 counts as 0.8, since a plain square would make the range zero. With height 10
  // and gain 1 the result is the square root of 20 x 0.2, which is 2.
  EXPECT_NEAR(PhgRange(r.z, "PHG0000"), std::sqrt(2 * 10 * std::sqrt(0.8 / 20)), 1e-9);
  EXPECT_NEAR(PhgRange(r.z, "DFS2360"), std::sqrt(2 * 80 * std::sqrt(10 * std::pow(10, 0.6) / 20)), 1e-9);
  r.z.maps.PhgMode = 2;  // the strength plot: weak signals give big circles
  EXPECT_NEAR(PhgRange(r.z, "DFS0360"), std::sqrt(2 * 80 * std::sqrt(12.5 * std::pow(10, 0.6) / 20)), 1e-9);
  EXPECT_EQ(PhgRange(r.z, "comment"), 0);
  EXPECT_EQ(PhgRange(r.z, "PHG"), 0);  // cut short
}

// The position and the age are read without Val for their usual forms: on lines of digits, blanks,
// points, signs, tabs and other characters in every field, both give exactly what Val gives.
TEST(StationPosition, ReadsEveryFieldAsValDoes) {
  // This is the slow, plain reading that the real one must equal. Blanks count as zeros, so a
  // blanked digit still gives a number. "4215.50N" is read as 42 + (10 x 1 + 5.50) / 60, about
  // 42.258.
  const auto reference = [](std::string_view line, double& lat, double& lon) {
    auto num = [&](int col, int n) {
      std::string s(MidView(line, col, n));
      for (char& ch : s)
        if (ch == ' ') ch = '0';
      return Val(s);
    };
    lat = num(19, 2) + (10 * num(21, 1) + num(22, 4)) / 60;
    if (std::toupper(static_cast<unsigned char>(At(line, 26))) == 'S') lat = -lat;
    lon = num(28, 3) + (10 * num(31, 1) + num(32, 4)) / 60;
    // West is positive throughout, so an eastern longitude is the one that changes sign.
    if (std::toupper(static_cast<unsigned char>(At(line, 36))) == 'E') lon = -lon;
  };
  // Forty of the 49 characters are digits, so many altered fields remain numbers and the usual
  // path is tested as well as the odd ones.
  const std::string_view alphabet = "0123456789012345678901234567890123456789   ..-+\tE";
  // A fixed seed makes a failing line come up again on the next run.
  std::mt19937 rnd(23);
  for (int i = 0; i < 50000; ++i) {
    std::string line = StationLine("N0TEST", '!', i % 2 ? "4215.50N/07130.25W" : "0903.  S\\17959.99E", '-');
    const size_t cut = i % 10 == 0 ? rnd() % 40 : line.size();  // now and then a line cut short
    // Indexes 18 to 35 are columns 19 to 36, the whole position with its hemisphere letters and
    // table character. About one in three is replaced, before the line is cut.
    for (size_t k = 18; k < 36 && k < line.size(); ++k)
      if (rnd() % 3 == 0) line[k] = alphabet[rnd() % alphabet.size()];
    line.resize(std::min(cut, line.size()));
    double lat = 0, lon = 0, wantLat = 0, wantLon = 0;
    StationPosition(line, lat, lon);
    reference(line, wantLat, wantLon);
    ASSERT_EQ(lat, wantLat) << line;
    ASSERT_EQ(lon, wantLon) << line;
  }
  test::Rig r;
  r.z.stn.ZuluStamp = "221430z";
  for (const char* stamp : {"221230z", "2212 0z", "22 230z", "2.1230z", "-11230z", "\t11230h", "12", "", "99x999/"}) {
    const std::string_view s = stamp;
    const double day = Val(MidView(r.z.stn.ZuluStamp, 1, 2));
    const double now = day * 24 + Val(MidView(r.z.stn.ZuluStamp, 3, 2)) + Val(MidView(r.z.stn.ZuluStamp, 5, 2)) / 60;
    // An 'h' stamp carries hours, minutes and seconds but no day, so today's day is used. The
    // others begin with the day: "221230z" is 22 x 24 + 12.5 = 540.5 hours against a present of
    // 542.5.
    double then = At(s, 7) == 'h' ? day * 24 + Val(MidView(s, 1, 2)) + Val(MidView(s, 3, 2)) / 60
                                  : Val(MidView(s, 1, 2)) * 24 + Val(MidView(s, 3, 2)) + Val(MidView(s, 5, 2)) / 60;
    if (At(s, 7) == '/') then += r.z.set.TimeZone;
    double age = now - then;
    // A stamp more than 12 hours ahead is taken as last month's, with 30 days to the month. A
    // smaller lead counts as age zero through the max below.
    if (age < -12) age += 24 * 30;
    EXPECT_EQ(StationAge(r.z, s), std::max(age, 0.0)) << stamp;
  }
}

TEST(StationAge, HoursSinceTheStamp) {
  test::Rig r;
  r.z.stn.ZuluStamp = "221430z";
  EXPECT_DOUBLE_EQ(StationAge(r.z, "221230z"), 2);
  EXPECT_DOUBLE_EQ(StationAge(r.z, "123000h"), 2);
  r.z.set.TimeZone = 2;
  EXPECT_DOUBLE_EQ(StationAge(r.z, "221130/"), 1);                            // local time, two hours behind UTC
  // Day 31 lies 216 hours ahead of day 22, so 720 are added and the age becomes 504 hours.
  EXPECT_DOUBLE_EQ(StationAge(r.z, "311430z"), 22 * 24 + 30 * 24 - 31 * 24);  // last month
}

TEST(PlotStation, AmbiguityBoxesFromBlankedDigits) {
  PlotRig r;
  // A position known to one minute is boxed half a minute to each side; 1/120 degree is that half
  // minute, turned into pixels.
  const double half = 1.0 / 120 * r.z.view.VPixPerDeg;
  ASSERT_TRUE(r.Plot(StationLine("W1AW", '!', "4000.00N/07500.12W", '-')));  // a real "00" is no ambiguity
  EXPECT_EQ(r.Frame(), 7);
  EXPECT_EQ(r.At(r.z.io.screen().Width / 2 - 10, 175 - half), 0);
  r.z.io.screen().Cls();
  // With ".00" in both latitude and longitude the position does count as ambiguous: the box
  // replaces the symbol's frame at this range. Many later tests use ".12" to keep the frame.
  ASSERT_TRUE(r.Plot(StationLine("W1AW", '!', "4000.00N/07500.00W", '-')));
  EXPECT_EQ(r.At(320, 175 - half), 7);
  EXPECT_EQ(r.Frame(), 0);
  r.View(40, 75, 32);
  r.z.io.screen().Cls();
  ASSERT_TRUE(r.Plot(StationLine("W1AW", '!', "400 .  N/0750 .  W", '-')));  // ten minutes
  EXPECT_EQ(r.At(320, 175 - 10.0 / 120 * r.z.view.VPixPerDeg), 7);
}

TEST(PlotStation, OffTheViewOnlyAreaObjectsAreDrawn) {
  PlotRig r;
  // With range 2 this is 0.044 degrees, or 2.64 minutes, hence "4002.64".
  const std::string pos = "4002.64";  // 1.1 x range / 50 degrees north of the centre
  EXPECT_FALSE(r.Plot(StationLine("W1AW", '!', pos + "N/07500.12W", '-')));
  EXPECT_TRUE(r.Plot(StationLine("AREA", ';', pos + "N\\07500.12W", 'l')));
}

TEST(PlotStation, AcrossTheDateLine) {
  PlotRig r;
  r.View(40, 179.9, 8);
  // 179 54.12 E lies only about 0.2 degrees from the centre at 179.9 W, although the plain
  // difference of the signed values is nearly 360. The plot has to take the short way round.
  EXPECT_TRUE(r.Plot(StationLine("JA1", '!', "4000.12N/17954.12E", '-')));
  EXPECT_FALSE(r.Plot(StationLine("JA1", '!', "4000.12N/00054.12E", '-')));
  EXPECT_FALSE(r.Plot(StationLine("NULL", '!', "0000.00N/07500.12W", '-')));  // no latitude
}

TEST(PlotStation, KilledObjectsAreGreyWithoutACourse) {
  PlotRig r;
  // At range 8 a ".00" position still gets its frame, unlike at range 2.
  r.View(40, 75, 8);
  ASSERT_TRUE(r.Plot(StationLine("OBJ", '-', "4000.00N/07500.00W", '>', "090/030")));
  EXPECT_EQ(r.Frame(), 8);
  EXPECT_EQ(r.At(330, 175), 0);
  // Both lines probe the same pixels, so the grey symbol has to go before the live one is drawn.
  r.z.io.screen().Cls();
  ASSERT_TRUE(r.Plot(StationLine("CAR", '!', "4000.00N/07500.00W", '>', "090/030")));
  EXPECT_EQ(r.At(330, 175), 15);  // the course vector, eastwards
}

TEST(PlotStation, AnAreaObjectsShapeIsNoCourse) {
  PlotRig r;
  r.View(40, 75, 8);
  // "090/030" here is the box's shape and size, which reads like a course and speed.
  ASSERT_TRUE(r.Plot(StationLine("AREA", '*', "4000.00N\\07500.00W", 'l', "090/030")));
  EXPECT_NE(r.At(330, 175), 15);  // no heading vector eastwards
}

TEST(PlotStation, StormsTakeTheirColourFromTheKind) {
  // The kind is read from the text after course and speed, as in "000/000/HC". Each kind gets its
  // own rig, so no earlier storm's pixels can satisfy the check.
  for (const auto& [kind, colour] : {std::pair{"HC", 12}, {"TS", 14}, {"TD", 9}}) {
    PlotRig r;
    r.View(40, 75, 8);
    ASSERT_TRUE(r.Plot(StationLine("STORM", '@', "4000.00N\\07500.00W", '@', "000/000/" + std::string(kind))));
    EXPECT_EQ(r.At(316, 171), colour) << kind;
  }
}

TEST(PlotStation, OldReportsFadeButObjectsDoNot) {
  PlotRig r;
  // A stamp of 10:00 is four and a half hours old at 14:30, enough to turn the frame from 7 to 8.
  ASSERT_TRUE(r.Plot(StationLine("OLD", '!', "4000.12N/07500.12W", '-', "", ' ', "221000z")));
  EXPECT_EQ(r.Frame(), 8);
  ASSERT_TRUE(r.Plot(StationLine("OBJ", '*', "4000.12N/07500.12W", '-', "", ' ', "221000z")));
  EXPECT_EQ(r.Frame(), 13);
  r.z.set.NetMode = 1;  // MASTER
  ASSERT_TRUE(r.Plot(StationLine("OLD", '!', "4000.12N/07500.12W", '-', "", ' ', "221000z")));
  EXPECT_EQ(r.Frame(), 7);
  r.z.set.NetMode = 0;
  // Zero switches fading off; it does not mean that reports fade at once.
  r.z.maps.FadeMinutes = 0;
  ASSERT_TRUE(r.Plot(StationLine("OLD", '!', "4000.12N/07500.12W", '-', "", ' ', "221000z")));
  EXPECT_EQ(r.Frame(), 7);
}

TEST(PlotStation, TheFilterLetsOnlyItsClassAndMarkedStationsThrough) {
  PlotRig r;
  r.z.maps.ShowAllStations = false;
  r.z.maps.StationFilter = "DoW";
  EXPECT_FALSE(r.Plot(StationLine("CAR", '!', "4000.12N/07500.12W", '>')));
  // The car is outside the "DoW" class and gets through on its mark 'T' alone.
  EXPECT_TRUE(r.Plot(StationLine("CAR", '!', "4000.12N/07500.12W", '>', "", 'T')));
  EXPECT_TRUE(r.Plot(StationLine("WX", '!', "4000.12N/07500.12W", '_')));
}

TEST(PlotStation, CallLabelBesideTheSymbol) {
  PlotRig r;
  ASSERT_TRUE(r.Plot(StationLine("W1AW-9", '!', "4000.00N/07500.00W", '>')));
  EXPECT_EQ(r.z.io.screen().RowText(13).substr(42, 6), "W1AW-9");
  r.z.io.screen().Cls();
  r.z.maps.ShowCalls = false;
  r.Plot(StationLine("W1AW-9", '!', "4000.12N/07500.12W", '>'));
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(13)), "");
}

TEST(PlotStation, WeatherStationsShowTheirValuesInsteadOfTheCall) {
  PlotRig r;
  const std::string wx = StationLine("N1HULL", '@', "4000.00N/07500.00W", '_', "180/010g015t045");
  r.View(40, 75, 8);
  ASSERT_TRUE(r.Plot(wx));
  EXPECT_EQ(r.z.io.screen().RowText(13).substr(42, 6), "N1HULL");
  EXPECT_EQ(r.Frame(), 9);
  r.z.io.screen().Cls();
  r.z.set.CallFormat = 1;  // winds
  r.z.maps.ShowCalls = false;
  ASSERT_TRUE(r.Plot(wx));
  EXPECT_EQ(r.z.io.screen().RowText(13).find("N1HULL"), std::string::npos);
}

TEST(PlotAllStations, EveryRowIncludingTheOwn) {
  PlotRig r;
  r.z.stn.Line(0) = StationLine("N0CALL", '!', "4000.00N/07500.00W", '-');
  r.z.stn.Line(1) = StationLine("W1AW", '!', "4001.12N/07500.00W", '-');
  // The count covers row 1 only. Row 0, the own station, has to be drawn in addition to the
  // counted rows.
  r.z.stn.StnCount = 1;
  PlotAllStations(r.z);
  EXPECT_NE(r.z.io.screen().RowText(13).find("N0CALL"), std::string::npos);
  EXPECT_NE(r.z.io.screen().RowText(6).find("W1AW"), std::string::npos);
}

TEST(FilterNotice, NamesTheClass) {
  test::Rig r;
  r.z.maps.StationFilter = "DoN";
  FilterNotice(r.z);
  EXPECT_EQ(r.z.io.screen().RowText(1).substr(11, 30), "Displaying ONLY Mobiles and WX");
}

}  // namespace
}  // namespace zorp
