/*
 * Checks what the overlay, mile marker, direction finding, traffic and area object code puts in
 * the station table and on the raster. OverlayRig supplies data files in memory, a fixed time
 * stamp and a view at 40 north, 75 west, so a test can work out the pixel where a line must pass
 * and read its colour there. Row 0 of the table is the own station, and other rows are added from
 * 1 up. Dialogues take their answers from keys queued before the call, so the keys must follow the
 * order of the questions.
 */
#include "maps/overlays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.h"
#include "maps/map_drawing.h"
#include "maps/map_fixture.h"
#include "maps/map_view.h"
#include "maps/plot.h"

namespace zorp {
namespace {

using test::Lines;
using test::MapRig;
using test::StationLine;

// The fixed stamp makes the text of newly made object rows predictable.
struct OverlayRig : MapRig {
  OverlayRig() {
    z.stn.ZuluStamp = "221430z";
    View(40, 75, 32);
  }
  void File(const std::string& name, const std::vector<std::string>& lines) {
    files->content[test::MemoryFiles::Key(name)] = Lines(lines);
  }
  // A comma-separated data file; the in-memory files hand out one item per line.
  void Records(const std::string& name, const std::vector<std::string>& records) {
    // Empty fields are kept as empty items, so a record such as END,,0,0,0,0 still gives six lines
    // and the reader stays in step.
    std::vector<std::string> items;
    for (const std::string& rec : records) {
      size_t at = 0;
      for (size_t comma; (comma = rec.find(',', at)) != std::string::npos; at = comma + 1)
        items.push_back(rec.substr(at, comma - at));
      // The text after the last comma, or the whole record if it has none.
      items.push_back(rec.substr(at));
    }
    File(name, items);
  }
  // Counts up first, so row 0 stays free for the own station. The line should already have the
  // fixed 80-column layout, as StationLine builds it.
  void AddStation(const std::string& line) { z.stn.Line(++z.stn.StnCount) = line; }
  // Rounds to the nearest pixel and returns its colour, 0 where nothing is drawn.
  int At(double x, double y) {
    return z.io.screen().Point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }
};

TEST(Overlays, AddedPointsBecomeObjectRowsAndOddLinesAreSkipped) {
  OverlayRig r;
  r.File("POS\\DIGIS.POS", {"* Digipeaters of the valley", "no mark here, skipped",
                            "W3XYZ-1!4005.00N/07510.00W#PHG5360 hilltop", "FARAWAY!1000.00N/01000.00W#off the map"});
  r.rig.Keys("DA");
  EXPECT_EQ(OverlaysMenu(r.z), mapaction::None);
  ASSERT_EQ(r.z.stn.StnCount, 1);  // the point off screen is shown nowhere and not kept
  // The point is spread over fixed columns: the name from 1, the object mark at 11, the stamp at
  // 12 to 18, the position at 19 to 36, then the symbol and its comment.
  EXPECT_EQ(r.z.stn.Line(1), PadTo("W3XYZ-1   *221430z4005.00N/07510.00W#PHG5360 hilltop", 80));
  EXPECT_EQ(r.z.stn.Line(2), std::string(80, ' '));
  EXPECT_EQ(r.z.maps.PhgMode, 0);
  EXPECT_TRUE(r.z.maps.ShowCalls);
  EXPECT_EQ(r.Opened("POS\\DIGIS.POS"), 1);
}

TEST(Overlays, OneTimeOverlayAndCallLabelLimit) {
  struct Case {
    double range;
    bool labelShown;
  };
  for (const Case c : {Case{512, false}, Case{256, true}}) {
    OverlayRig r;
    r.View(40, 75, c.range);
    r.File("POS\\DIGIS.POS", {"K3ABC!4000.00N/07500.00W#"});
    r.rig.Keys("DO");
    OverlaysMenu(r.z);
    // A one-time overlay draws the point but adds no row to the table.
    EXPECT_EQ(r.z.stn.StnCount, 0) << c.range;
    EXPECT_TRUE(r.z.maps.ShowCalls);
    // The centre, y 175 of 350, is 12.5 text rows down, so the label may stand in row 12 or 13.
    const bool label = r.Row(13).find("K3ABC") != std::string::npos || r.Row(12).find("K3ABC") != std::string::npos;
    EXPECT_EQ(label, c.labelShown) << c.range;
  }
}

TEST(Overlays, OtherFileRemembersItsNameAndAMissingFileChangesNothing) {
  OverlayRig r;
  r.File("POS\\HAMFEST.POS", {"FEST!4001.00N/07501.00W/"});
  r.rig.Keys("Ohamfest\rA");
  OverlaysMenu(r.z);
  EXPECT_EQ(r.z.maps.LastOverlay, "hamfest");
  EXPECT_EQ(r.z.stn.StnCount, 1);
  r.rig.Keys("O\rA");  // Enter takes the last name again
  OverlaysMenu(r.z);
  // The same point added again becomes a second row and is not merged with the first by name.
  EXPECT_EQ(r.z.stn.StnCount, 2);

  r.rig.Keys("Z");  // no ZIPS file
  EXPECT_EQ(OverlaysMenu(r.z), mapaction::None);
  EXPECT_EQ(r.z.stn.StnCount, 2);
  EXPECT_TRUE(r.z.maps.ShowCalls);
}

TEST(Overlays, FullTableShowsPointsButKeepsNone) {
  OverlayRig r;
  // Rows count from 0, so this is the last row that the table holds.
  r.z.stn.StnCount = DefaultStationRows - 1;
  r.File("POS\\STORES.POS", {"S1!4000.00N/07500.00W/", "S2!4001.00N/07500.00W/"});
  r.rig.Keys("SA");
  OverlaysMenu(r.z);
  EXPECT_EQ(r.z.stn.StnCount, DefaultStationRows - 1);
}

TEST(MileMarkers, InterpolatesTheLastMatchingRecord) {
  OverlayRig r;
  r.Records("SYSTEM\\MILEMARK.DAT", {"I95,NS,0,39.5,100,40.5", "I95,NS,100,40.5,100,41", "I76,EW,0,76,50,74",
                                     "END,,0,0,0,0", "I95,NS,0,0,1,0"});
  r.rig.Keys("I95\r50\r");
  MileMarkerFinder(r.z);
  // Mile 50 of 0..100 between 39.5 and 40.5 is the view's own latitude; the record with equal
  // mile numbers and the one after END are passed over.
  const int y = static_cast<int>(std::lround(YOf(r.z, 40)));
  // The marker for a north-south road is a horizontal line, so it is looked for near both edges.
  EXPECT_EQ(r.At(10, y), 14);
  EXPECT_EQ(r.At(630, y), 14);

  OverlayRig e;
  e.Records("SYSTEM\\MILEMARK.DAT", {"I76,EW,0,76,50,74", "END,,0,0,0,0"});
  e.rig.Keys("I76\r25\r");
  MileMarkerFinder(e.z);
  // Mile 25 of 0 to 50 lies halfway between 76 and 74, at longitude 75, and an east-west road is
  // marked by a vertical line.
  const int x = static_cast<int>(std::lround(XOf(e.z, 75)));
  EXPECT_EQ(e.At(x, 30), 14);
  EXPECT_TRUE(e.z.maps.MileMarkShown);
  OverlaysOff(e.z);
  EXPECT_FALSE(e.z.maps.MileMarkShown);

  OverlayRig none;
  // Mile 25 lies below the span of 60 to 90, and the position is not extrapolated.
  none.Records("SYSTEM\\MILEMARK.DAT", {"I76,EW,60,76,90,74", "END,,0,0,0,0"});
  none.rig.Keys("I76\r25\r");
  MileMarkerFinder(none.z);
  EXPECT_FALSE(none.z.maps.MileMarkShown);
}

TEST(MileMarkers, TruncatedFileIsReadQuietly) {
  OverlayRig r;
  // The second record stops after its third field, and the match already found in the first one
  // must survive.
  r.Records("SYSTEM\\MILEMARK.DAT", {"I95,NS,0,39.5,100,40.5", "I95,NS,0"});
  r.rig.Keys("I95\r50\r");
  MileMarkerFinder(r.z);
  EXPECT_TRUE(r.z.maps.MileMarkShown);
  EXPECT_NEAR(r.z.maps.MileMark, 40, 1e-9);
}

TEST(DfPlots, MenuKeepsTheHeardChoice) {
  OverlayRig r;
  r.rig.Keys("O");
  EXPECT_EQ(DfPlotsMenu(r.z), mapaction::Redraw);
  EXPECT_EQ(r.z.maps.DfHeard, 0);
  EXPECT_TRUE(r.z.maps.DfPlotOn);
  // One key for each of the two calls below: H makes the heard choice, and the plot started by O
  // must not reset it.
  r.rig.Keys("HO");
  DfPlotsMenu(r.z);
  DfPlotsMenu(r.z);
  EXPECT_EQ(r.z.maps.DfHeard, 1);
  r.rig.Keys("N");
  DfPlotsMenu(r.z);
  EXPECT_EQ(r.z.maps.DfHeard, 0);
  r.rig.Keys("F\r");
  EXPECT_EQ(DfPlotsMenu(r.z), mapaction::None);
  EXPECT_EQ(DfPlotsMenu(r.z), mapaction::None);
  OverlaysOff(r.z);
  EXPECT_FALSE(r.z.maps.DfPlotOn);
  EXPECT_EQ(r.z.maps.PhgMode, 0);
}

TEST(DfPlots, StrengthCirclesInTheColourOfTheirStrength) {
  OverlayRig r;
  r.View(40, 75, 8);
  r.z.maps.ShowCalls = false;
  // Both stations share one spot. The digit after DFS is the strength, 3 for the first and 0 for
  // the second, and DfHeard decides which of the two is plotted.
  r.AddStation(StationLine("HEARD3", '!', "4000.00N/07500.00W", '/', "DFS3360/ heard"));
  r.AddStation(StationLine("DEAF", '!', "4000.00N/07500.00W", '/', "DFS0160/ nothing"));
  for (int heard : {1, 0}) {
    // Without this the circles of the first pass would still be found in the second.
    r.z.io.screen().ClearRaster();
    r.z.maps.DfPlotOn = true;
    r.z.maps.DfHeard = heard;
    DrawDfPlots(r.z);
    EXPECT_EQ(r.z.maps.PhgMode, 3);
    int seen = -1;
    // Walks right from the centre along its row to the first lit pixel, so the test need not know
    // the radius.
    for (int x = 321; x < 640 && seen < 0; ++x)
      if (r.At(x, 175) > 0) seen = r.At(x, 175);
    EXPECT_EQ(seen, heard == 1 ? 7 : 8) << heard;
    EXPECT_EQ(r.At(320, 175), 0) << "no symbol in the strength plot";
  }
  EXPECT_EQ(DfStrengthColour(r.z, 1), 7);
  EXPECT_EQ(DfStrengthColour(r.z, 2), 8);
}

TEST(DfPlots, BearingLineIsTwoToTheRangeDigitMilesCutAtEightRanges) {
  struct Case {
    double range, miles;
  };
  // The 4 in 248 is the range digit, and 2 to the power 4 gives 16 miles. Range 32 allows the full
  // length, while range 1 cuts it at 8 * 1 = 8 miles.
  for (const Case c : {Case{32, 16}, Case{1, 8}}) {
    OverlayRig r;
    r.View(40, 75, c.range);
    const std::string line = StationLine("DF1", '!', "4000.00N\\07500.00W", '\\', "000/000/090/248");
    r.AddStation(line);
    DfBearingLine(r.z, 1, 320, 175);
    double lat = 0, lon = 0;
    PointAtBearing(r.z, 40, 75, 90, c.miles, lat, lon);
    const double endX = XOf(r.z, lon);
    // When the end is on screen the line must stop there. Otherwise only its reaching the edge can
    // be checked.
    if (endX < 639) {
      EXPECT_EQ(r.At(endX - 1, 175), 14) << c.range;
      EXPECT_EQ(r.At(endX + 2, 175), 0) << c.range;
    } else {
      EXPECT_EQ(r.At(630, 175), 14) << c.range;
    }
    r.z.io.screen().ClearRaster();
    r.z.maps.ShowHeadings = false;
    DfBearingLine(r.z, 1, 320, 175);
    EXPECT_EQ(r.At(330, 175), 0);
  }
}

TEST(DfPlots, FadePairsGetTheirPerpendicularBisector) {
  OverlayRig r;
  r.View(40, 75, 32);
  // The two ends are paired by the mark in brackets, with an unrelated row between them to show
  // that they need not be neighbours.
  r.AddStation(StationLine("(FD1)K3A", '!', "4000.00N/07510.00W", '/'));
  r.AddStation(StationLine("OTHER", '!', "4010.00N/07500.00W", '/'));
  r.AddStation(StationLine("(FD1)K3B", '!', "4000.00N/07450.00W", '/'));
  r.rig.Keys("F");
  DfPlotsMenu(r.z);
  // East-west pair on the centre latitude: the bisector runs north-south through the centre.
  EXPECT_EQ(r.At(320, 100), 13);
  EXPECT_EQ(r.At(320, 250), 13);
  EXPECT_EQ(r.At(300, 175), 0);
}

TEST(CallAreas, LabelsInsideTheMapOnly) {
  OverlayRig r;
  r.View(40, 75, 512);
  r.Records("SYSTEM\\DXcalls.dat", {"W3   ,40,75", "FAR,10,10", "END,0,0", "AFTER,40,75"});
  CallAreaLabels(r.z);
  // The expected cell is worked out from the pixel: x 320 gives column 320 / 8 + 3 = 43. Columns
  // count from 1, hence the col - 1 below.
  const int row = static_cast<int>(RoundEven(YOf(r.z, 40) / r.z.view.CellHeight));
  const int col = static_cast<int>(RoundEven(XOf(r.z, 75) / 8 + 3));
  EXPECT_EQ(r.Row(row).substr(static_cast<size_t>(col - 1), 3), "W3 ");
  for (int i = 1; i <= 25; ++i) {
    EXPECT_EQ(r.Row(i).find("FAR"), std::string::npos);
    EXPECT_EQ(r.Row(i).find("AFTER"), std::string::npos);
  }
}

TEST(Traffic, JoinsSenderAndAddressee) {
  OverlayRig r;
  r.AddStation(StationLine("K3AAA", '!', "4000.00N/07510.00W", '/'));
  r.AddStation(StationLine("N3BBB-9", '!', "4000.00N/07450.00W", '>'));
  // The part before the first colon shortens the addressee to BBB-9. The full call, which matches
  // the station row, follows the colon.
  r.z.msg.TrafList[0] = PadTo("K3AAA>BBB-9", 11) + ":N3BBB-9  :hello";
  // NOONE has no station row, so this message has no second end to draw to.
  r.z.msg.TrafList[1] = PadTo("K3AAA>NOONE", 11) + ":NOONE    :hello";
  TrafficPlot(r.z);
  EXPECT_EQ(r.At(320, 175), 10);
  EXPECT_EQ(r.At(320, 176), 0);
}

TEST(AreaObjects, OffsetCodesAndShape) {
  // The code is the root of the offset times 1500, without its sign: 0.1 gives 12.2, kept as 12,
  // and 10 gives 122, held at 99 to fit two digits.
  EXPECT_EQ(AreaOffsetCode(0.1), 12);
  EXPECT_EQ(AreaOffsetCode(-0.1), 12);
  EXPECT_EQ(AreaOffsetCode(10), 99);
  OverlayRig r;
  // Read as type 4, latitude code 12, colour 3 and longitude code 20. A code is squared and
  // divided by 1500 to get degrees back, so 12 becomes 0.096. The number in braces is the half
  // width in miles, 10 of the 32 that span 182 pixels.
  const AreaGeometry g = AreaShape(r.z, StationLine("AREA", '*', "4000.00N\\07500.00W", 'l', "412/320 {010}x"));
  EXPECT_EQ(g.type, 4);
  EXPECT_EQ(g.colour, 3);
  EXPECT_NEAR(g.farY, YOf(r.z, 40 + 144.0 / 1500), 1e-9);
  EXPECT_NEAR(g.farX, XOf(r.z, 75 + 400.0 / 1500), 1e-9);
  EXPECT_NEAR(g.halfWidth, 10.0 / 32 * 182, 1e-9);
  // Without the slash the colour has two digits, here 11, which opens the colours above 9. Type 6
  // runs east from its position where type 4 runs west.
  const AreaGeometry bright = AreaShape(r.z, StationLine("AREA", '*', "4000.00N\\07500.00W", 'l', "6121120"));
  EXPECT_EQ(bright.type, 6);
  EXPECT_EQ(bright.colour, 11);
  EXPECT_NEAR(bright.farX, XOf(r.z, 75 - 400.0 / 1500), 1e-9);
}

TEST(AreaObjects, FilledBoxIsPlottedEvenWithItsPositionOffScreen) {
  OverlayRig r;
  r.View(40, 75, 8);
  // A filled box from well south-east of the view to north-west of it.
  r.AddStation(StationLine("BIGBOX", '*', "3930.00N\\07430.00W", 'l', "999/999"));
  PlotStation(r.z, 1, "");
  // Code 99 reaches 9801 / 1500, about 6.5 degrees, north and west, so the fill in colour 9 covers
  // the centre although the position is 30 miles south of it.
  EXPECT_EQ(r.At(320, 175), 9);
}

struct EditRig : OverlayRig {
  EditRig() { z.stn.Line(0) = StationLine("MYCALL", '!', "4000.00N/07500.00W", '-'); }
  // Edits the line in place and returns whether the change was accepted.
  bool Edit(std::string& line, const std::string& keys) {
    rig.Keys(keys);
    return EditReport(z, line);
  }
};

// The keys of these dialogues are written one answer to a literal, which clang-format would break
// into a line per literal.
// clang-format off
TEST(EditReport, CourseSpeedCommentAndTime) {
  EditRig r;
  std::string line = StationLine("MYCALL", '!', "4000.00N/07500.00W", '>', "old comment");
  ASSERT_TRUE(r.Edit(line, "\r" "90\r" "5\r" "new words\r" "221430\r" "Y"));
  // Course and speed are padded to three digits each, which keeps the comment at column 46.
  EXPECT_EQ(Mid(line, 38, 8), "090/005/");
  EXPECT_EQ(RTrim(Mid(line, 46)), "new words");
  EXPECT_EQ(At(line, 10), '%');
  // A time typed without its z gets a blank in the last stamp column, while one typed with z, as
  // below, keeps it.
  EXPECT_EQ(Mid(line, 12, 7), "221430 ");
  EXPECT_EQ(r.z.gps.OwnHeading, 90);
  EXPECT_EQ(line.size(), 80u);

  std::string keep = StationLine("MYCALL", '!', "4000.00N/07500.00W", '>', "old comment");
  ASSERT_TRUE(r.Edit(keep, "\r\r\r\r221430z\r" "Y"));
  EXPECT_EQ(Mid(keep, 12, 7), "221430z");
  EXPECT_EQ(RTrim(Mid(keep, 38)), "old comment");

  std::string phg = StationLine("MYCALL", '!', "4000.00N/07500.00W", '>', "090/005/x");
  ASSERT_TRUE(r.Edit(phg, "\r\r\rPHG5360 tower\rS\r" "Y"));
  // A PHG comment takes the place of course and speed, so it starts at column 38 and the old
  // 090/005/ is gone.
  EXPECT_EQ(RTrim(Mid(phg, 38)), "PHG5360 tower");
  // S answers the time question with the current stamp.
  EXPECT_EQ(Mid(phg, 12, 7), "221430z");
}

TEST(EditReport, RefusedOrUnansweredLeavesTheLine) {
  EditRig r;
  const std::string before = StationLine("OBJ", '!', "4000.00N/07500.00W", '>', "keep me");
  std::string line = before;
  // All answers are given and only the last one refuses, so nothing may reach the line before the
  // final Y.
  EXPECT_FALSE(r.Edit(line, "\r\r\rchanged\r\r" "N"));
  EXPECT_EQ(line, before);

  // A wrong key and then silence: each asks again with the cue, and 99 silent asks give up.
  const size_t tones = r.rig.platform.tones().size();
  EXPECT_FALSE(r.Edit(line, "\r\r\r\r\r" "Q"));
  EXPECT_EQ(line, before);
  EXPECT_GT(r.rig.platform.tones().size(), tones + 50);
}

TEST(EditReport, AreaDialogue) {
  struct Case {
    std::string keys;
    double cursorLat, cursorLon;
    std::string fields;  // columns 38-44
    std::string comment;
  };
  // The cursor marks the far end. In the first case 412 12 01 is type 4, code 12 for 0.1 degree of
  // latitude, colour 12, and 01 because a zero offset is written as 1. An empty colour answer
  // gives /5, and the unknown shape X leaves the old first three columns.
  const Case cases[] = {
      {"B" "N" "12\r", 40.1, 75, "412" "12" "01", ""},
      {"C" "Y" "3\r", 40.1, 74.9, "512" "/3" "12", ""},
      {"L" "10\r" "\r", 40.1, 75.1, "612" "/5" "12", "{010}"},
      {"L" "\r" "9\r", 40, 74.9, "101" "/9" "12", ""},
      {"X" "N" "\r", 40, 75, "old" "/5" "01", ""},
  };
  for (const Case& c : cases) {
    EditRig r;
    r.z.view.CursorLat = c.cursorLat;
    r.z.view.CursorLon = c.cursorLon;
    std::string line = StationLine("AREA", '*', "4000.00N\\07500.00W", 'l', "old/000/note");
    ASSERT_TRUE(r.Edit(line, "\r" + c.keys + "\r\r" "Y")) << c.keys;
    EXPECT_EQ(Mid(line, 38, 7), c.fields) << c.keys;
    // Compares only as many characters as the case expects, so an empty comment checks nothing.
    EXPECT_EQ(Left(RTrim(Mid(line, 46)), static_cast<int>(c.comment.size())), c.comment) << c.keys;
  }
}
// clang-format on

TEST(EditReport, OversizeAreaWarns) {
  EditRig r;
  r.z.view.CursorLat = 50;
  std::string line = StationLine("AREA", '*', "4000.00N\\07500.00W", 'l');
  ASSERT_TRUE(r.Edit(line, "\rBN\r\r\rY"));
  // Ten degrees is beyond what two digits can hold, so the latitude code stops at 99.
  EXPECT_EQ(Mid(line, 38, 3), "499");
}

TEST(EditReport, GameModeCountsTheMoveWithoutAsking) {
  EditRig r;
  r.z.rx.GameMode = true;
  r.z.rx.MyMove = 4;
  r.AddStation(StationLine("PIECE", '+', "4000.00N/07500.00W", '>'));
  std::string line = StationLine("MYCALL", '!', "4000.00N/07500.00W", '>');
  // No keys are queued, so the report has to be finished without a question.
  EXPECT_TRUE(EditReport(r.z, line));
  EXPECT_EQ(r.z.rx.MyMove, 5);
  EXPECT_EQ(Mid(line, 45, 8), "Move # 5");
  EXPECT_EQ(line.size(), 80u);
  // The move also marks the other station's row, not just the edited line.
  EXPECT_EQ(At(r.z.stn.Line(1), 18), '*');
}

}  // namespace
}  // namespace zorp
