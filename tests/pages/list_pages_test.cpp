/*
 * Draws the list pages into the framebuffer and checks them by text row, colour and cursor
 * position. PageRig supplies the program state: row 0 is the own station, and stations added by a
 * test follow from row 1. A page function such as ShowPositions fills text rows 6 to 22 from the
 * current first row. PageScrollKey, StationAtRow and the cursor functions then work on what that
 * page left behind, so a test draws a page before it scrolls or asks for a row. Screen rows and
 * columns count from 1.
 */
#include "pages/list_pages.h"

#include <gtest/gtest.h>

#include "pages/pages_fixture.h"
#include "pages/status_lines.h"

namespace zorp {
namespace {

using test::PageRig;

constexpr int kPgUp = 73, kPgDn = 81;

// The count is the highest station row, not a number of lines, and row 0 takes a line too: a count
// of 16 fills rows 0 to 16, the 17 lines of a page. Pages start 16 rows apart, so the last line of
// a full page comes again as the first of the next. With a count of 40 the pages start at 0, 16
// and 32, which makes row 16 the start of page 2 of 3.
TEST(PageWindow, FitsTheWindowAndShowsTheCounterOnlyForMoreThanOnePage) {
  struct Case {
    int first, count;
    int wantFirst, wantLast;
    const char* counter;  // row 3 from column 71, "" for none
  };
  const Case cases[] = {
      {0, 16, 0, 16, ""},           // exactly PageRows stations: one page
      {0, 17, 0, 16, "Pg 1 of 2"},  // one more: page 1 of 2
      {16, 17, 16, 17, "Pg 2 of 2"},
      {-16, 17, 16, 17, "Pg 2 of 2"},  // PgUp from the first page: the last page
      {32, 17, 0, 16, "Pg 1 of 2"},    // PgDn past the end starts over
      {16, 40, 16, 32, "Pg 2 of 3"},
      {0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    PageRig r;
    // PageWindow corrects first in place and hands back the last row, inclusive, through its
    // fourth argument. No case expects -1, so an argument left unwritten shows up.
    int first = c.first, last = -1;
    PageWindow(r.z, first, c.count, last);
    EXPECT_EQ(first, c.wantFirst) << c.first << "/" << c.count;
    EXPECT_EQ(last, c.wantLast) << c.first << "/" << c.count;
    EXPECT_EQ(RTrim(Mid(r.RowText(3), 71)), c.counter) << c.first << "/" << c.count;
  }
}

TEST(PrintLine, MarksChooseTheColourOfLongLinesOnly) {
  // 7 is the plain colour handed to LineColour, and a blank or an unknown mark such as X must come
  // out with it.
  const std::pair<char, int> marks[] = {{'T', 11}, {'A', 12}, {'S', 13}, {'R', 14}, {' ', 7}, {'X', 7}};
  for (const auto& [mark, colour] : marks) {
    std::string line = PadTo("K1ABC", 80);
    // Index 9 is column 10, right after the nine columns of the callsign.
    line[9] = mark;
    EXPECT_EQ(LineColour(line, 7), colour) << mark;
    EXPECT_EQ(LineColour(Left(line, 36), 7), 7) << mark;  // 36 characters are not a station line
  }
  PageRig r;
  std::string line = PadTo("K1ABC    T", 80);
  PrintLine(r.z, 9, line, 7);
  EXPECT_EQ(r.RowText(9), line);
  EXPECT_EQ(r.ColourAt(9, 1), 11);
}

// Each hour of the history is one character, 32 plus the count, so a blank means zero and a count
// of 3 is stored as '#'. A cell takes three columns, two for the right-aligned number and one
// space.
TEST(HourCells, CountsShowTheirLastTwoDigitsAndEmptyHoursADot) {
  PageRig r;
  const int row = r.Station("K1ABC");
  std::string& h = r.z.stn.Hist(row);
  h[0] = static_cast<char>(32 + 95);  // the ceiling of an hour's count
  h[1] = static_cast<char>(32 + 5);
  h[2] = static_cast<char>(32 + 12);
  h[3] = ' ';
  h[4] = static_cast<char>(20);  // garbage below the blank from a damaged backup
  EXPECT_EQ(HourCells(r.z, row, 6), "95  5 12  .  .  . ");
  EXPECT_EQ(HourCells(r.z, 500, 2), " .  . ");  // no such row
}

TEST(ShowPositions, DrawsHeaderLinesLegendAndTrackMemory) {
  PageRig r;
  r.Station("K1ABC");
  r.Station("W2XYZ-9", "4200.00N/07100.00W", ">090/045Mobile");
  r.z.ui.PageKey = "P";
  // A count of 80 makes the track memory read 50%. The 80 yards in the title have nothing to do
  // with it: they go with PosFilter and change with it below.
  r.z.rep.TrackCount = 80;
  r.z.set.PosFilter = 0;
  // Set beforehand, so that the check after the call shows that drawing a page turns the screen
  // back on.
  r.z.ui.ScreenOff = true;
  ShowPositions(r.z);
  EXPECT_FALSE(r.z.ui.ScreenOff);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Positions);
  EXPECT_EQ(Left(r.RowText(1), 6), "KEY=P ");
  // The title field is 49 columns wide. This text has 40 characters and the other 9 must be
  // blanks, so that a longer title drawn earlier leaves no tail.
  EXPECT_EQ(Mid(r.RowText(2), 3, 49), " POSITIONS  (80 yard Pos filter is on)  " + Spaces(9));
  EXPECT_EQ(Mid(r.RowText(2), 52, 27), "Use J cmd for symbol groups");
  EXPECT_EQ(RTrim(r.RowText(4)), "CALL/NAME @221930z  LAT      LONG    CSE SPD Comments");
  EXPECT_EQ(r.RowText(5), "--------- -------z--------T---------$--- --- -----------------------------------");
  EXPECT_EQ(r.RowText(6), r.z.stn.Line(0));
  EXPECT_EQ(r.RowText(7), r.z.stn.Line(1));
  EXPECT_EQ(r.RowText(8), r.z.stn.Line(2));
  EXPECT_EQ(r.RowText(9), Spaces(80));  // the window reached the last station
  EXPECT_EQ(RTrim(r.RowText(23)), " =@ ZORP,  /! TNC's,  *+ OBJ's,  -_ Killd,  R Radar, S Spcl, A Alarm,  T Track");
  EXPECT_EQ(Mid(r.RowText(24), 65, 15), " Track Mem 50% ");
  EXPECT_EQ(Left(r.RowText(24), 64), PadTo(" Move cursor down and hit ENTER for more options. ", 64));
  EXPECT_EQ(r.RowText(25), " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ");
  EXPECT_EQ(RTrim(Mid(r.RowText(3), 71)), "");  // one page: no counter

  r.z.set.PosFilter = -1;
  ShowPositions(r.z);
  EXPECT_EQ(Mid(r.RowText(2), 3, 49), " PFilter=30 ft and all WX/DF data will be saved. ");
}

TEST(ShowPositions, PgUpOnTheFirstPageShowsTheLastAndPgDnWrapsBack) {
  PageRig r;
  // Twenty stations and the own row make rows 0 to 20, which takes two pages.
  r.Stations(20);
  ShowPositions(r.z);
  EXPECT_EQ(RTrim(Mid(r.RowText(3), 71)), "Pg 1 of 2");
  EXPECT_EQ(Left(r.RowText(22), 9), "K1S16    ");  // 17 lines: rows 0..16
  // One page before row 0 would be -16, which wraps to the last page. That one starts at 16 and
  // holds rows 16 to 20, on text rows 6 to 10.
  PageScrollKey(r.z, kPgUp);
  EXPECT_EQ(r.z.pages.StnFirst, 16);
  EXPECT_EQ(Left(r.RowText(6), 9), "K1S16    ");
  EXPECT_EQ(Left(r.RowText(10), 9), "K1S20    ");
  EXPECT_EQ(r.RowText(11), Spaces(80));
  EXPECT_EQ(RTrim(Mid(r.RowText(3), 71)), "Pg 2 of 2");
  // 16 + 16 = 32 lies past row 20, so the list starts over at 0.
  PageScrollKey(r.z, kPgDn);
  EXPECT_EQ(r.z.pages.StnFirst, 0);
  EXPECT_EQ(r.RowText(6), r.z.stn.Line(0));
}

TEST(ShowHeard, QueriesLineFirstThenEachStationsHours) {
  PageRig r;
  const int row = r.Station("K1ABC");
  SetMid(r.z.stn.Line(row), 10, "A");
  r.z.stn.Hist(row)[0] = static_cast<char>(32 + 3);
  // The history string at DefaultStationRows + 2 counts the queries, and that of row 0 holds the
  // hour numbers for the heading instead of counts. Index 0 is the current hour and index 1 the
  // one before.
  r.z.stn.Hist(DefaultStationRows + 2)[1] = static_cast<char>(32 + 2);  // queries an hour ago
  r.z.stn.Hist(0)[0] = static_cast<char>(32 + 14);                      // the current hour is 14
  r.z.stn.Hist(0)[1] = static_cast<char>(32 + 13);
  r.z.rep.IdCount = 3;
  ShowHeard(r.z);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Heard);
  EXPECT_EQ(Mid(r.RowText(2), 5, 41), " HEARD @221930z (per hr for last 23 hrs) ");
  EXPECT_EQ(Mid(r.RowText(2), 60, 17), " Use F1 for HELP ");
  EXPECT_EQ(Left(r.RowText(4), 19), "Time(Hrs) 14 13  . ");
  EXPECT_EQ(r.RowText(5), "--------- ----------------------------------------------------------------------");
  EXPECT_EQ(Left(r.RowText(6), 19), "QUERIES    .  2  . ");
  EXPECT_EQ(Left(r.RowText(7), 19), "K1ABC    A 3  .  . ");  // the own row gives way to QUERIES
  EXPECT_EQ(r.ColourAt(7, 1), 12);                           // the alert mark
  EXPECT_EQ(r.RowText(8), Spaces(80));
  EXPECT_EQ(Mid(r.RowText(23), 61, 17), "ID's this Hour: 3");
  EXPECT_EQ(StationAtRow(r.z, 6), -1);  // the QUERIES line is no station
  EXPECT_EQ(StationAtRow(r.z, 7), row);
  // K1S1 to K1S20 take rows 2 to 21 behind K1ABC, so row 16 is K1S15.
  r.Stations(20);
  r.z.pages.StnFirst = 16;
  ShowHeard(r.z);
  EXPECT_EQ(Left(r.RowText(6), 10), "K1S15     ");  // row 16; later screens list their first row
  EXPECT_EQ(StationAtRow(r.z, 6), 16);
}

TEST(ShowLatestStatus, ListsTheStatusLinesUnderTheirHeader) {
  PageRig r;
  AddBeacon(r.z, "K1ABC    ", ">Net tonight");
  ShowLatestStatus(r.z);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::LatestStatus);
  EXPECT_EQ(Mid(r.RowText(2), 5, 40), " LATEST STATUS PACKET from each station ");
  EXPECT_EQ(RTrim(r.RowText(4)), "CALL/NAME RECVED @221930zSTATUS TEXT");
  EXPECT_EQ(r.RowText(5), "--------- ------ ---------------------------------------------------------------");
  // Text row 6 belongs to entry 0 of the list, so entry 1 stands one row below it.
  EXPECT_EQ(r.RowText(7), r.z.stn.BeaconList[1]);
  EXPECT_EQ(r.RowText(8), Spaces(80));
}

// Three stations for the path page: two with a path record and one, r3, without. The initializers
// of r1 to r3 run before the constructor body, so they don't undo the rows stored there.
struct DigiRig : PageRig {
  DigiRig() {
    r1 = Station("K1ABC");
    r2 = Station("W2XYZ");
    r3 = Station("N3NOP");
    SetMid(z.stn.Path(r1), 1, "*K1ABC>ZORP,WIDE2-2:");
    SetMid(z.stn.Path(r2), 1, " W2XYZ>ZIP,RELAY*:");
    z.set.PathLimit = 27;
  }
  int r1 = 0, r2 = 0, r3 = 0;
};

TEST(ShowDigiPaths, EveryStationsPathFromItsArrowAndTheFilterMark) {
  DigiRig r;
  // An empty search lists the stations without a path as well, which keeps each one on the text
  // row of its station row plus 6. The callsign is padded until the arrow stands in column 11,
  // under the one in the heading.
  ShowDigiPaths(r.z, "");
  EXPECT_EQ(r.z.ui.ScreenPage, Page::DigiPaths);
  EXPECT_EQ(Mid(r.RowText(2), 5, 67), " DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s");
  EXPECT_EQ(r.RowText(4), "*FROM     >TO..,DIGI-1,DIGI-2,DIGI-3*....:             |<= Memory truncated here");
  EXPECT_EQ(r.RowText(5), "-------------------------------------------------------|------------------------");
  // Row 6 is the own station (no path), with the path-length mark at column 18 + 27.
  EXPECT_EQ(r.RowText(6), Spaces(44) + " <= CNTRL-FLTR-LMIT" + Spaces(17));
  EXPECT_EQ(RTrim(r.RowText(7)), "*K1ABC    >ZORP,WIDE2-2:");
  EXPECT_EQ(RTrim(r.RowText(8)), " W2XYZ    >ZIP,RELAY*:");
  EXPECT_EQ(r.RowText(9), Spaces(80));  // a path record without ">"
  EXPECT_EQ(StationAtRow(r.z, 8), r.r2);
  EXPECT_EQ(r.RowText(23), DeviceStatusText(r.z));
}

TEST(ShowDigiPaths, ASearchListsOnlyThePathsThatHoldIt) {
  DigiRig r;
  // The mark starts at 18 + 45 = 63, which leaves 18 columns. The long text needs 19, so the short
  // one is expected.
  r.z.set.PathLimit = 45;
  // A search closes the gaps: the matching path moves up to text row 6, and StationAtRow has to
  // follow this packed list instead of counting station rows.
  ShowDigiPaths(r.z, "WIDE");
  EXPECT_EQ(Left(r.RowText(6), 24), "*K1ABC    >ZORP,WIDE2-2:");
  EXPECT_EQ(Mid(r.RowText(6), 63, 5), " <CFL");
  EXPECT_EQ(r.RowText(7), Spaces(80));
  EXPECT_EQ(StationAtRow(r.z, 6), r.r1);
  r.z.set.PathLimit = 0;  // filter off: no mark
  ShowDigiPaths(r.z, "RELAY");
  EXPECT_EQ(r.RowText(6), PadTo(" W2XYZ    >ZIP,RELAY*:", 80));
}

TEST(ShowAllNew, WarnsWhenNotLoggedAndKeepsTheNewestLinesInView) {
  PageRig r;
  r.z.set.LogOn = 0;
  for (int i = 1; i <= 30; ++i) AddTraffic(r.z, PadTo("K1ABC    221430 line " + std::to_string(i), 80));
  // The count is taken before drawing because exactly one tone must go with the warning.
  const size_t tones = r.platform.tones().size();
  ShowAllNew(r.z, 1);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::AllNew);
  EXPECT_EQ(Left(r.RowText(2), 47), " ALL NEW STATUS, MSGS and BLTNS Chronologically");
  EXPECT_EQ(Mid(r.RowText(4), 33, 47), "[ LOG is off.  This will NOT be saved to disk ]");
  EXPECT_EQ(r.platform.tones().size(), tones + 1);
  // Rows 6..22: the last 16 lines and the closing blank line.
  EXPECT_EQ(RTrim(r.RowText(6)), "K1ABC    221430 line 15");
  EXPECT_EQ(RTrim(r.RowText(21)), "K1ABC    221430 line 30");
  EXPECT_EQ(r.RowText(22), Spaces(80));

  r.z.set.LogOn = -1;
  r.z.pages.TrafficFirst = 25;
  ShowAllNew(r.z, 1);
  EXPECT_EQ(Instr(r.RowText(4), "LOG is off"), 0);
  EXPECT_EQ(RTrim(r.RowText(6)), "K1ABC    221430 line 25");
}

TEST(ListCursor, ArrowsMoveItOneRowWithinTheListAndFindCountsRowsAsOnThePositionsPage) {
  PageRig r;
  r.Stations(3);
  ShowPositions(r.z);
  EXPECT_EQ(ListCursorRow(r.z), 5);  // just above the first line
  MoveListCursor(r.z, 0, -5);
  EXPECT_EQ(ListCursorRow(r.z), 5);
  // A step of 5 moves the cursor one whole text row, here from 5 over 6 to 7, and not 5 pixels.
  MoveListCursor(r.z, 0, 5);
  MoveListCursor(r.z, 0, 5);
  EXPECT_EQ(ListCursorRow(r.z), 7);
  EXPECT_EQ(StationAtRow(r.z, 7), 1);
  // Text rows are 14 pixels high, so y = 7 * 14 - 1 = 97 is the bottom pixel line of row 7.
  EXPECT_EQ(r.z.io.screen().Point(100, 7 * 14 - 1), 14);  // the cursor underlines its row
  EXPECT_NE(r.z.io.screen().Point(100, 6 * 14 - 1), 14);  // and no longer the row before
  // More steps than there are rows: the cursor stops at 22, the bottom of the window, although the
  // four lines end at row 9.
  for (int i = 0; i < 40; ++i) MoveListCursor(r.z, 0, 5);
  EXPECT_EQ(ListCursorRow(r.z), 22);
  // The argument is 7, yet station 2 stands on text row 8, because row 6 shows station 0.
  // ListCursorTo thus lands one text row below the number it is given.
  ListCursorTo(r.z, 2 - 0 + 5);  // the find command's row for station 2
  EXPECT_EQ(StationAtRow(r.z, ListCursorRow(r.z)), 2);
  ShowHeard(r.z);
  ListCursorTo(r.z, 2 - 0 + 5);
  EXPECT_EQ(StationAtRow(r.z, ListCursorRow(r.z)), 2);
  // Pixel 101 lies in the band from 98 to 111, which is text row 8.
  EXPECT_TRUE(ListCursorAtPointer(r.z, 7 * 14 + 3));  // a click on text row 8
  EXPECT_EQ(ListCursorRow(r.z), 8);
  EXPECT_TRUE(ListCursorAtPointer(r.z, 349));  // below the list: its last row
  EXPECT_EQ(ListCursorRow(r.z), 22);
  r.z.ui.ScreenPage = Page::Map;
  // Remembered first, as neither a key nor a click may move the list cursor while the map is
  // shown.
  const double y = r.z.pages.ListCursorY;
  MoveListCursor(r.z, 0, 5);  // not a list page
  EXPECT_FALSE(ListCursorAtPointer(r.z, 100));
  EXPECT_EQ(r.z.pages.ListCursorY, y);
}

}  // namespace
}  // namespace zorp
