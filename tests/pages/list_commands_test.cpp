/*
 * Drives the commands given on a list line and the JUST menu. Each test draws a page, puts the
 * list cursor on a line, queues the menu answers and then runs the command, which reads those
 * keys, changes the station or beacon table and redraws. The order matters: the page must be drawn
 * before the cursor is placed, and the keys must be waiting before the command runs. Row 0 is the
 * own station and is not included in StnCount.
 */
#include <gtest/gtest.h>

#include "pages/list_pages.h"
#include "pages/pages_fixture.h"

namespace zorp {
namespace {

// Extended keys arrive as two characters, a zero byte and a code; code 71 is Home.
std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }

struct CommandRig : test::PageRig {
  CommandRig() {
    a = Station("K1AAA");
    b = Station("K1BBB", "4000.00N/07500.00W", "dDigi");
    c = Station("K1CCC");
    z.ui.ScreenPage = Page::Positions;
  }
  // Enter on a station line of the POSITIONS page with the menu answer given.
  void Command(int row, const std::string& keys) {
    ShowPositions(z);
    // Table row 0 is printed on screen row 6 and the cursor line is one less, hence + 5 here and +
    // 6 where the tests read the screen.
    ListCursorTo(z, row + 5);
    for (char k : keys) platform.PushKey(std::string(1, k));
    StationCommands(z);
  }
  std::string& Line(int row) { return z.stn.Line(row); }
  int a = 0, b = 0, c = 0;
};

TEST(StationCommands, MarksToggleAndTheLineIsReprintedPicked) {
  for (char mark : {'A', 'S', 'T', 'R'}) {
    CommandRig r;
    // Adding 32 gives the small letter, 'A' to 'a'. The small letter sets the mark and the capital
    // clears it again, so both cases are accepted.
    r.Command(r.b, std::string(1, static_cast<char>(mark + 32)));
    EXPECT_EQ(At(r.Line(r.b), 10), mark);
    EXPECT_EQ(r.z.stn.HookedStn, r.b);
    EXPECT_EQ(r.RowText(r.b + 6), r.Line(r.b));
    EXPECT_EQ(r.ColourAt(r.b + 6, 1), 13);
    EXPECT_EQ(r.RowText(25), Spaces(80));
    r.Command(r.b, std::string(1, mark));
    EXPECT_EQ(At(r.Line(r.b), 10), ' ') << mark;
  }
}

TEST(StationCommands, DeleteRemovesTheRowButNeverTheOwnStation) {
  CommandRig r;
  r.Command(r.b, "d");
  EXPECT_EQ(r.z.stn.StnCount, 2);
  // K1CCC moves up from table row 3 to row 2, which is screen row 8.
  EXPECT_EQ(Left(r.RowText(8), 9), "K1CCC    ");
  r.Command(0, "d");
  EXPECT_EQ(r.z.stn.StnCount, 2);
  r.Command(7, "d");  // below the last line: nothing
  EXPECT_EQ(r.z.stn.StnCount, 2);
}

TEST(StationCommands, PurgeDeletesTheOlderStationsOnlyWhenConfirmed) {
  CommandRig r;
  r.Command(r.c, "pn");
  EXPECT_EQ(r.z.stn.StnCount, 3);
  // The page has to start at the top again, since Command works out the cursor line from the table
  // row.
  r.z.pages.StnFirst = 0;
  r.Command(r.c, "py");
  // K1AAA and K1BBB stand before K1CCC in the table and go; the chosen station itself stays and
  // becomes row 1.
  EXPECT_EQ(r.z.stn.StnCount, 1);
  EXPECT_EQ(Left(r.Line(1), 9), "K1CCC    ");
  EXPECT_EQ(r.z.pages.StnFirst, 0);
  EXPECT_EQ(Left(r.RowText(7), 9), "K1CCC    ");
}

TEST(StationCommands, UplinkTakesAnObjectOverAndGivesItBack) {
  CommandRig r;
  // The star in column 11 makes the row an object. Uplink changes it to a plus and back, and with
  // uplinks on it also sets the transmit state to 8 and the transmit time to now.
  SetMid(r.Line(r.b), 11, "*");
  r.z.stn.XmtState(r.b) = 0;
  r.Command(r.b, "u");
  EXPECT_EQ(At(r.Line(r.b), 11), '+');
  EXPECT_EQ(r.z.stn.XmtState(r.b), 8);
  EXPECT_NEAR(r.z.stn.XmtTime(r.b), r.z.io.clock().Timer(), 1);
  r.Command(r.b, "u");
  EXPECT_EQ(At(r.Line(r.b), 11), '*');
  r.z.sched.UplinksOn = false;  // taken over, but not scheduled while uplinks are off
  r.z.stn.XmtState(r.b) = 0;
  r.Command(r.b, "u");
  EXPECT_EQ(At(r.Line(r.b), 11), '+');
  EXPECT_EQ(r.z.stn.XmtState(r.b), 0);
  const std::string own = r.Line(0);
  r.Command(0, "u");
  EXPECT_EQ(r.Line(0), own);
}

TEST(StationCommands, HomeCentresOnTheStationWithARangeForItsSymbol) {
  struct Case {
    const char* symbol;
    double range, want;
  };
  // The current range is kept if it suits the symbol and is otherwise moved to the nearest limit:
  // for "d" 100 rises to 512 and 2000 falls to 1024, while "q" keeps 200 but cuts 1000 to 512.
  const Case cases[] = {{"d", 100, 512}, {"d", 2000, 1024}, {"q", 1000, 512}, {"q", 200, 200},
                        {"G", 100, 64},  {"-", 4, 8},       {"-", 32, 32}};
  for (const Case& c : cases) {
    CommandRig r;
    SetMid(r.Line(r.b), 37, c.symbol);
    r.z.set.ViewRange = c.range;
    r.Command(r.b, "h");
    EXPECT_EQ(r.z.set.ViewRange, c.want) << c.symbol << " " << c.range;
    EXPECT_EQ(r.z.set.ViewLat, 40);
    EXPECT_EQ(r.z.set.ViewLon, 75);
  }
  CommandRig r;  // the Home key does the same
  r.z.set.ViewRange = 1;
  ShowPositions(r.z);
  ListCursorTo(r.z, r.c + 5);
  r.platform.PushKey(Ext(71));
  StationCommands(r.z);
  EXPECT_EQ(r.z.set.ViewRange, 8);
  EXPECT_NEAR(r.z.set.ViewLat, 41.6667, 1e-3);
}

TEST(StatusCommands, DeleteCreateAndAllPacketsForTheLineUnderTheCursor) {
  test::PageRig r;
  r.Station("K1ABC");
  AddBeacon(r.z, "K1ABC    ", ">Net tonight");
  AddBeacon(r.z, "N9NEWS   ", ">Just a status");
  AddTraffic(r.z, PadTo("N9NEWS   221430 first", 80));
  AddTraffic(r.z, PadTo("K1ABC    221431 other", 80));
  AddTraffic(r.z, PadTo("N9NEWS   221432 second", 80));
  auto command = [&](int beacon, const std::string& keys) {
    ShowLatestStatus(r.z);
    ListCursorTo(r.z, beacon + 5);
    for (char k : keys) r.platform.PushKey(std::string(1, k));
    StatusCommands(r.z);
  };
  // "x" is no command, so the hooking comes from choosing the line alone.
  command(1, "x");
  EXPECT_EQ(r.z.stn.HookedStn, 1);  // a held call is hooked

  command(2, "a");
  EXPECT_EQ(r.z.ui.ScreenPage, Page::AllNew);
  EXPECT_EQ(RTrim(r.RowText(6)), "N9NEWS   221430 first");  // only the station's own lines
  EXPECT_EQ(RTrim(r.RowText(7)), "N9NEWS   221432 second");
  EXPECT_EQ(r.RowText(8), Spaces(80));

  // N9NEWS was known only by its status. Creating it adds a station row after K1ABC, so it becomes
  // row 2.
  command(2, "c");
  EXPECT_EQ(r.z.stn.StnCount, 2);
  EXPECT_EQ(Left(r.z.stn.Line(2), 9), "N9NEWS   ");

  command(1, "d");
  EXPECT_EQ(r.z.stn.BeaconCount, 1);
  // With K1ABC gone from the beacon list, N9NEWS moves up into its line.
  EXPECT_EQ(Left(r.RowText(7), 9), "N9NEWS   ");
  command(0, "d");  // the own status stays
  EXPECT_EQ(r.z.stn.BeaconCount, 1);
}

TEST(JustMenu, PrintWritesOnePageOfMatchesPerCallToTheFile) {
  test::PageRig r;
  r.Stations(20);
  r.z.ui.ScreenPage = Page::Map;
  auto just = [&] {
    // P asks for printing, the name up to Enter is the output file, and the last "a" picks the
    // stations.
    for (char k : std::string("pjust.txt\ra")) r.platform.PushKey(std::string(1, k));
    return JustMenu(r.z);
  };
  EXPECT_EQ(just(), 0);  // printing: the page, not the map
  EXPECT_EQ(r.z.ui.ScreenPage, Page::JustPositions);
  EXPECT_EQ(r.z.pages.JustOutput, "just.txt");
  // A page holds 16 lines, rows 0 to 15, and JustNext remembers where the next call goes on. The
  // second call writes rows 16 to 20 after them in the same file and sets JustNext back to 0.
  EXPECT_EQ(r.z.pages.JustNext, 16);
  std::string& file = r.files->content["JUST.TXT"];
  EXPECT_EQ(file.find(RTrim(r.z.stn.Line(0)) + "\r\n"), 0u);
  EXPECT_NE(file.find(RTrim(r.z.stn.Line(15)) + "\r\n"), std::string::npos);
  EXPECT_EQ(file.find(r.z.stn.Line(16).substr(0, 9)), std::string::npos);
  EXPECT_EQ(RTrim(Mid(r.RowText(2), 3)), " JUST SELECTED STATIONS through page 2.  Hit JUST command again for more...");
  EXPECT_EQ(r.ColourAt(6, 1), 15);
  just();
  EXPECT_EQ(r.z.pages.JustNext, 0);  // the table ended
  EXPECT_NE(file.find(RTrim(r.z.stn.Line(20)) + "\r\n"), std::string::npos);
  EXPECT_EQ(Left(r.RowText(6), 9), "K1S16    ");

  // Enter without a name selects the printer, and because JustNext is 0 the list starts again with
  // the own station.
  for (char k : std::string("p\ra")) r.platform.PushKey(std::string(1, k));
  JustMenu(r.z);
  EXPECT_EQ(r.z.pages.JustOutput, "LPT1");
  EXPECT_EQ(r.files->printed.find(RTrim(r.z.stn.Line(0)) + "\r\n"), 0u);
}

TEST(JustMenu, AFilterOnTheMapAsksForARedrawAndTheDigiPathPageSearches) {
  test::PageRig r;
  r.z.ui.ScreenPage = Page::Map;
  r.platform.PushKey("d");
  // A result of 1 asks the caller to redraw the map. An unknown letter gives 0 and drops the
  // filter, so every station shows again.
  EXPECT_EQ(JustMenu(r.z), 1);
  EXPECT_EQ(r.z.maps.StationFilter, "DoD");
  EXPECT_FALSE(r.z.maps.ShowAllStations);
  r.platform.PushKey("x");  // no choice
  EXPECT_EQ(JustMenu(r.z), 0);
  EXPECT_TRUE(r.z.maps.ShowAllStations);
  r.platform.PushKey("i");
  EXPECT_EQ(JustMenu(r.z), 1);
  EXPECT_EQ(r.z.ui.PageKey, "*");
  EXPECT_TRUE(r.z.maps.ShowAllStations);

  const int row = r.Station("K1ABC");
  SetMid(r.z.stn.Path(row), 1, " K1ABC>ZORP,WIDE1-1:");
  r.Station("K1DEF");
  SetMid(r.z.stn.Path(2), 1, " K1DEF>ZORP,RELAY:");
  ShowDigiPaths(r.z, "");
  // On the digipeater path page the typed text is searched for in the paths, without regard to
  // case: "wide" finds WIDE1-1 but not RELAY, so one line is listed.
  for (char k : std::string("wide\r")) r.platform.PushKey(std::string(1, k));
  EXPECT_EQ(JustMenu(r.z), 0);
  EXPECT_EQ(Left(r.RowText(6), 11), " K1ABC    >");
  EXPECT_EQ(Left(r.RowText(7), 11), Spaces(11));
}

}  // namespace
}  // namespace zorp
