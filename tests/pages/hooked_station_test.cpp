/*
 * Checks how a station is hooked from the map and what the box in rows 22 to 24 then shows.
 * HookNearest picks a row from the cursor position, HookedBox prints it and moves the cursor onto
 * it, and HookStep walks the table from CursorStn. They share HookedStn, SelectedStn and the
 * cursor in the view, so the result of one call decides what the next one does.
 */
#include "pages/hooked_station.h"

#include <gtest/gtest.h>

#include "pages/pages_fixture.h"

namespace zorp {
namespace {

struct HookRig : test::PageRig {
  HookRig() {
    SetMid(z.stn.Line(0), 1, "N0CALL");
    SetMid(z.stn.Line(0), 19, "4200.00N/07100.00W");
    a = Station("K1AAA", "4100.00N/07200.00W");
    b = Station("K1BBB", "4100.00N/07200.00W");  // the same place as K1AAA
    c = Station("K1CCC", "4300.00N/07000.00W");
    z.ui.ScreenPage = Page::Map;
  }
  // Degrees with west counted as positive: 07200.00W is 72.
  void CursorAt(double lat, double lon) {
    z.view.CursorLat = lat;
    z.view.CursorLon = lon;
  }
  int a = 0, b = 0, c = 0;
};

TEST(HookNearest, TheHigherOfTwoEquallyNearRowsAndASecondEnterUnhooks) {
  HookRig r;
  // K1AAA and K1BBB both lie at 41, 72 and are equally far from this point, so the later row,
  // K1BBB, wins.
  r.CursorAt(41.1, 72.1);
  HookNearest(r.z);
  EXPECT_EQ(r.z.stn.HookedStn, r.b);
  EXPECT_EQ(r.z.stn.SelectedStn, r.b);
  EXPECT_EQ(Left(r.RowText(22), 17), " Hooked K1BBB    ");
  EXPECT_EQ(RTrim(r.RowText(25)), " HOOKED:  All-bcns, Cancel, Del, Move: (Move cursr, hit INS), ENTER/unhook, Send");
  EXPECT_EQ(r.z.view.CursorLat, 41);  // the cursor sits on the station now
  // The first call left the cursor on K1BBB with the station hooked, which is what makes this
  // second call release it.
  HookNearest(r.z);
  EXPECT_EQ(r.z.stn.HookedStn, -1);
  EXPECT_EQ(r.z.stn.SelectedStn, -1);
  EXPECT_EQ(Left(r.RowText(22), 17), " Cursr@ K1BBB    ");
  EXPECT_EQ(r.RowText(25), Spaces(80));
}

TEST(HookedBox, PathHeardMarkHoursAndStatusText) {
  HookRig r;
  SetMid(r.z.stn.Path(r.c), 1, "*K1CCC>ZORP,WIDE2-2:");
  // An hour's count is held as a character offset by 32, so character 36 reads as 4. Hours without
  // a count print as a dot.
  r.z.stn.Hist(r.c)[0] = static_cast<char>(32 + 4);
  AddBeacon(r.z, "K1CCC    ", ">On the air");
  r.z.stn.HookedStn = r.c;
  HookedBox(r.z, r.c);
  const std::string hook = r.RowText(22);
  EXPECT_EQ(Left(hook, 17), " Hooked*K1CCC    ");
  EXPECT_EQ(Mid(hook, 18, 36), PadTo(">ZORP,WIDE2-2:", 36));
  EXPECT_EQ(Mid(hook, 54, 26), " Heard:  4  .  .  .  .  . ");
  EXPECT_EQ(r.RowText(23), PadTo(" Pos:" + Mid(r.z.stn.Line(r.c), 10), 80).substr(0, 79) + " ");
  EXPECT_EQ(RTrim(r.RowText(24)), " Bcn: " + RTrim(Mid(r.z.stn.BeaconList[1], 18)));

  HookedBox(r.z, 0);  // the own station: no path, mark or hours, no status text
  EXPECT_EQ(r.RowText(22), PadTo(" Cursr@ " + Left(r.z.stn.Line(0), 9), 80));
  EXPECT_EQ(r.RowText(24), Spaces(80));
  EXPECT_EQ(r.z.view.CursorLat, 42);
}

TEST(HookedBox, AStationWithoutPositionPutsTheCursorAtTheViewCentre) {
  HookRig r;
  // A position of all zeros stands for none, so the cursor goes to the view centre instead of 0,
  // 0, while the box is still printed.
  const int row = r.Station("K1NOP", "0000.00N/00000.00W");
  r.z.set.ViewLat = 45;
  r.z.set.ViewLon = 80;
  HookedBox(r.z, row);
  EXPECT_EQ(r.z.view.CursorLat, 45);
  EXPECT_EQ(r.z.view.CursorLon, 80);
  HookedBox(r.z, 99);  // no such row: nothing
  EXPECT_EQ(Left(r.RowText(22), 17), " Cursr@ K1NOP    ");
}

// Stations without a position are never on the map, so every step below meets only off-screen rows.
TEST(HookStep, OffScreenRowsAreSkippedBySteppingKeysAndKeptByPlusAndMinus) {
  test::PageRig r;
  for (const char* call : {"K1AAA", "K1BBB", "K1CCC"}) r.Station(call, "0000.00N/00000.00W");
  const std::string note = PadTo(" NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP", 80);

  r.z.ui.KeyText = "+";
  // The table has rows 0 to 3, so 4 wraps to 0, just as -1 wraps to 3 below. HookStep expects
  // CursorStn already moved and takes the kind of step from KeyText.
  r.z.pages.CursorStn = 4;  // stepped forward from the last row
  HookStep(r.z);
  EXPECT_EQ(r.z.pages.CursorStn, 0);
  EXPECT_EQ(r.RowText(25), note);
  EXPECT_EQ(Left(r.RowText(22), 8), " Cursr@ ");

  r.z.ui.KeyText = "-";
  r.z.pages.CursorStn = -1;  // stepped back from row 0
  HookStep(r.z);
  EXPECT_EQ(r.z.pages.CursorStn, 3);

  // This key passes over off-screen rows, but only for three tries. With no station on the map, an
  // unlimited search would go round the table without end.
  r.z.ui.KeyText = ">";
  r.z.pages.CursorStn = 2;
  HookStep(r.z);  // three tries: 2, 3, 0
  EXPECT_EQ(r.z.pages.CursorStn, 0);
  EXPECT_EQ(r.RowText(25), note);

  r.z.ui.KeyText = "<";
  r.z.pages.CursorStn = 1;
  HookStep(r.z);  // 1, 0, 3
  EXPECT_EQ(r.z.pages.CursorStn, 3);
}

TEST(HookedBeaconLine, ShowsTheStatusTextOfACallHeldOnlyThere) {
  test::PageRig r;
  AddBeacon(r.z, "N2BCON   ", ">Net tonight");
  HookedBeaconLine(r.z, 1);
  EXPECT_EQ(RTrim(r.RowText(24)), " Bcn: >Net tonight");
  // A row outside the list leaves the line on the screen untouched.
  HookedBeaconLine(r.z, 7);  // no such row
  EXPECT_EQ(RTrim(r.RowText(24)), " Bcn: >Net tonight");
}

}  // namespace
}  // namespace zorp
