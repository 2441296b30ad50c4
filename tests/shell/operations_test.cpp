/*
 * Types replies into the find command and keys into the operations menu on a test rig, then checks
 * the returned choice, the current or hooked station, the view and the screen rows. FindRig fills
 * the station and beacon tables and wraps one find; MenuRig builds on it to run the menu from
 * which a find can be started. Tests that depend on the page set it first, because the same call
 * gives one choice on the map and another on a list page. The range and fitting helpers are called
 * directly with numbers.
 */
#include "shell/operations.h"

#include <gtest/gtest.h>

#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "pages/hooked_station.h"
#include "shell/keys.h"
#include "test_rig.h"

namespace zorp {
namespace {

// Two stations and one call known only from its status text.
struct FindRig : test::Rig {
  // K1ABC gets row 1 and N0XYZ-9 row 2 of the station table, while N2BCON goes in as a beacon.
  // CurStn is left at -1 so that a test can tell a find that selected a row from one that did not.
  FindRig() {
    AddStation(z, "K1ABC    ");
    AddStation(z, "N0XYZ-9  ");
    AddBeacon(z, "N2BCON   ", ">Net tonight");
    z.stn.CurStn = -1;
  }
  // Runs Find with a typed reply; returns (choice, row).
  std::pair<int, int> Find(const std::string& typed, int row = 4) {
    // The reply must be queued before the call, since FindCommand reads it while it runs. The
    // added return ends the entry, so an empty reply is a bare Enter.
    Keys(typed + "\r");
    int choice = -1;
    FindCommand(z, choice, row);
    return {choice, row};
  }
  std::string RowText(int row) { return z.io.screen().RowText(row); }
};

TEST(FindCommand, AHeldCallOnTheMapRecentresOnIt) {
  FindRig r;
  r.z.ui.ScreenPage = Page::Map;
  // Lower case without the -9 still reaches row 2, and LastFind keeps the reply in capitals, not
  // the full call that was found.
  const auto [choice, row] = r.Find("n0xyz");
  EXPECT_EQ(choice, find::MapOnStation);
  EXPECT_EQ(r.z.stn.CurStn, 2);
  EXPECT_EQ(r.z.ui.PageKey, " ");
  EXPECT_EQ(r.z.ui.LastFind, "N0XYZ");
  EXPECT_EQ(row, 4);
}

TEST(FindCommand, AHeldCallOnAPageOpensThePageOfThatKindOnItsLine) {
  const std::pair<const char*, int> pages[] = {
      {"POS", find::Positions}, {"POH", find::Heard}, {"POD", find::DigiPaths}, {"LSL", find::Positions}};
  for (const auto& [mode, want] : pages) {
    FindRig r;
    r.z.ui.ScreenPage = *PageOfMode(mode);
    const auto [choice, row] = r.Find("K1");
    EXPECT_EQ(choice, want) << mode;
    EXPECT_EQ(r.z.stn.CurStn, 1) << mode;
    EXPECT_EQ(r.z.pages.StnFirst, 0) << mode;
    EXPECT_EQ(row, 1 + 5) << mode;
  }
}

TEST(FindCommand, TheWindowStartsOnThePageHoldingTheStation) {
  FindRig r;
  // W3 to W20 follow the rig's two stations, so the number in each call is also its table row.
  for (int i = 3; i <= 20; ++i) AddStation(r.z, PadTo("W" + std::to_string(i), 9));
  r.z.ui.ScreenPage = Page::Positions;
  const auto [choice, row] = r.Find("W20");
  EXPECT_EQ(choice, find::Positions);
  EXPECT_EQ(r.z.stn.CurStn, 20);
  EXPECT_EQ(r.z.pages.StnFirst, 16);
  EXPECT_EQ(row, 20 - 16 + 5);
}

TEST(FindCommand, TheLastMatchingRowWins) {
  FindRig r;
  r.z.ui.ScreenPage = Page::Map;
  AddStation(r.z, "K1ABD    ");
  // K1AB fits both K1ABC in row 1 and K1ABD in row 3; the later row is the one selected.
  r.Find("K1AB");
  EXPECT_EQ(r.z.stn.CurStn, 3);
}

TEST(FindCommand, ABeaconOnlyCallOnTheMapShowsItsCallAndNoPage) {
  FindRig r;
  r.z.ui.ScreenPage = Page::Map;
  r.z.set.ViewLat = 40;
  const auto [choice, row] = r.Find("N2BCON");
  EXPECT_EQ(choice, find::StatusOnly);
  EXPECT_EQ(r.z.stn.CurStn, -1);
  EXPECT_EQ(r.RowText(22), PadTo(" CALL:  N2BCON   " + Spaces(24), 80));
  EXPECT_EQ(r.z.set.ViewLat, 40);
}

TEST(FindCommand, ABeaconOnlyCallOnAPageOpensLatestStatus) {
  FindRig r;
  r.z.ui.ScreenPage = Page::Positions;
  const auto [choice, row] = r.Find("N2BCON");
  EXPECT_EQ(choice, find::LatestStatus);
  EXPECT_EQ(r.z.pages.BeaconFirst, 0);
  EXPECT_EQ(row, 1 + 5);
}

TEST(FindCommand, AnUnknownCallRingsTheBellWithTheNotFoundNotice) {
  FindRig r;
  r.z.ui.ScreenPage = Page::Positions;
  const auto [choice, row] = r.Find("VE3ZZZ");
  EXPECT_EQ(choice, find::NotFound);
  EXPECT_EQ(r.z.stn.CurStn, -1);
  EXPECT_EQ(r.RowText(23), PadTo(" STATION VE3ZZZ NOT FOUND!", 80));
  EXPECT_FALSE(r.platform.tones().empty());
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Positions);
}

TEST(FindCommand, AnEmptyReplySearchesForTheLastTextAgain) {
  FindRig r;
  r.z.ui.ScreenPage = Page::Map;
  r.Find("K1ABC");
  // Forgets the first result, so the row 1 expected below must come from the repeated search.
  r.z.stn.CurStn = -1;
  // The prompt has to be read while the command waits, hence the idle hook. Testing its opening
  // words first passes over other text in row 23.
  r.platform.onIdle = [&r] {
    if (r.RowText(23).starts_with(" Enter CALLSIGN")) {
      EXPECT_EQ(RTrim(r.RowText(23)), " Enter CALLSIGN or [GridSquare if other than [K1ABC]?");
      r.platform.onIdle = nullptr;
    }
  };
  const auto [choice, row] = r.Find("");
  EXPECT_EQ(choice, find::MapOnStation);
  EXPECT_EQ(r.z.stn.CurStn, 1);
}

TEST(FindCommand, NothingEverTypedFindsNothing) {
  FindRig r;
  const auto [choice, row] = r.Find("");
  EXPECT_EQ(choice, find::NotFound);
  EXPECT_EQ(r.z.stn.CurStn, -1);
}

TEST(FindCommand, ALineCursorRowOffThePageBecomesRow4) {
  FindRig r;
  r.z.ui.ScreenPage = Page::Map;
  // 3 and 24 lie just outside the usable rows and fall back to 4 like the far values, while 23 is
  // still kept.
  for (int given : {0, 3, 24, 99}) EXPECT_EQ(r.Find("K1ABC", given).second, 4) << given;
  EXPECT_EQ(r.Find("K1ABC", 23).second, 23);
}

TEST(FindCommand, ALocatorMovesTheViewThereWithinTheLocatorRanges) {
  FindRig r;
  r.z.set.ViewRange = 100;
  // The leading bracket makes the reply a grid square instead of a call. FN42 covers 42 to 43
  // north and 70 to 72 west, and west longitudes are positive here.
  const auto [choice, row] = r.Find("[fn42");
  EXPECT_EQ(choice, find::MapAtGrid);
  EXPECT_EQ(r.z.set.ViewRange, 64);
  EXPECT_GE(r.z.set.ViewLat, 42);
  EXPECT_LE(r.z.set.ViewLat, 42.73);
  EXPECT_GE(r.z.set.ViewLon, 68.5);
  EXPECT_LE(r.z.set.ViewLon, 71.5);
}

TEST(LocatorRange, BelowOneTwentyEightIsSixtyFourAndAboveFiveTwelveIsFiveTwelve) {
  // The limits 128 and 512 are themselves kept. Anything below drops to 64, not to the nearer
  // limit: 100 and 8 both give 64.
  const std::pair<double, double> cases[] = {{100, 64}, {1000, 512}, {200, 200}, {128, 128}, {512, 512}, {8, 64}};
  for (const auto& [given, want] : cases) EXPECT_EQ(LocatorRange(given), want) << given;
}

// The centre is the midpoint of the box. For the range, s is the larger of half the height times
// 60 and half the width times 36, plus 1, and the result is the next power of two above s. An
// exact power still moves up: half a degree of height gives s = 0.25 x 60 + 1 = 16 and a range of
// 32.
TEST(FitPositions, CentreAndPowerOfTwoRangeOfTheBoundingBox) {
  struct Case {
    std::vector<std::pair<double, double>> positions;
    double lat, lon, range;
  };
  const Case cases[] = {
      // dLat 1, dLon 1: s = 1 x 60 + 1 = 61 -> 2^(5 + 1)
      {{{40, 75}, {42, 77}}, 41, 76, 64},
      // wide rather than tall: s = 5 x 36 + 1 = 181 -> 2^(7 + 1)
      {{{40, 70}, {40.5, 80}}, 40.25, 75, 256},
      // rows without a position (a zero) take no part
      {{{40, 75}, {0, 90}, {41, 0}, {40.5, 75.5}}, 40.25, 75.25, 32},
      // one position: s = 1 -> 2
      {{{40, 75}}, 40, 75, 2},
      // east longitudes are negative; s = 0.5 x 60 + 1 = 31 -> 2^(4 + 1)
      {{{-33.5, -151.25}, {-34.5, -150.25}}, -34, -150.75, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    const auto fit = FitPositions(c.positions);
    ASSERT_TRUE(fit.has_value());
    EXPECT_DOUBLE_EQ(fit->lat, c.lat);
    EXPECT_DOUBLE_EQ(fit->lon, c.lon);
    EXPECT_EQ(fit->range, c.range);
  }
  // Each pair lacks one coordinate, so no position is left to fit.
  EXPECT_FALSE(FitPositions({{0, 75}, {40, 0}}).has_value());
}

TEST(FitAllStations, FewerThanTwoStationsOrNoPositionsChangeNothing) {
  test::Rig r;
  double lat = 1, lon = 2, range = 3;
  AddStation(r.z, "K1ABC    ");
  SetMid(r.z.stn.Line(1), 19, "4000.00N/07500.00W");
  FitAllStations(r.z, lat, lon, range);
  EXPECT_EQ(std::make_tuple(lat, lon, range), std::make_tuple(1.0, 2.0, 3.0));
  AddStation(r.z, "K1ABD    ");  // no position anywhere else
  // All zeros count as no position, so now there are two stations but nothing to fit.
  SetMid(r.z.stn.Line(1), 19, "0000.00N/00000.00W");
  FitAllStations(r.z, lat, lon, range);
  EXPECT_EQ(std::make_tuple(lat, lon, range), std::make_tuple(1.0, 2.0, 3.0));
}

TEST(GoToStation, HooksTheStationAndRecentresUnlessTheMapIsAlreadyShown) {
  for (const char* pageKey : {"G", " "}) {
    test::Rig r;
    AddStation(r.z, "K1ABC    ");
    SetMid(r.z.stn.Line(1), 19, "4400.00N/07500.00W");  // hooking puts the cursor on the station
    r.z.set.ViewLat = 40;
    r.z.ui.PageKey = pageKey;
    GoToStation(r.z);
    EXPECT_EQ(r.z.stn.HookedStn, 1);
    // With "G" the map counts as already shown and the view stays at 40; with a blank it moves to
    // the station's 44.
    EXPECT_EQ(r.z.set.ViewLat, std::string(pageKey) == "G" ? 40 : 44) << pageKey;
  }
}

struct MenuRig : FindRig {
  // The first key picks the command and the rest answers that command's own prompts, so all of
  // them are queued before the menu runs.
  void Menu(const std::string& keys) {
    Keys(keys);
    OperationsMenu(z);
  }
};

TEST(OperationsMenu, AlarmsClearTakesTheAlertMarkOff) {
  MenuRig r;
  // Column 10, right after the nine-column call, holds the alert mark. The mark and AlarmStn are
  // separate, so both are set here and both are checked.
  SetMid(r.z.stn.Line(2), 10, "A");
  r.z.loop.AlarmStn = 2;
  r.Menu("a");
  EXPECT_EQ(At(r.z.stn.Line(2), 10), ' ');
  EXPECT_EQ(r.z.loop.AlarmStn, -1);
}

TEST(OperationsMenu, PingAndQueryPointToTheXmtMenu) {
  for (const char* key : {"p", "q"}) {
    MenuRig r;
    r.Menu(key);
    EXPECT_EQ(r.RowText(23), PadTo(" Ping/Query now in XMT menu", 80)) << key;
    EXPECT_EQ(r.RowText(25), Spaces(80));
  }
}

TEST(OperationsMenu, FindOnTheMapHooksTheStationAndRecentres) {
  MenuRig r;
  r.z.ui.ScreenPage = Page::Map;
  r.z.set.ViewLat = 40;
  SetMid(r.z.stn.Line(1), 19, "4400.00N/07500.00W");
  r.Menu("fK1ABC\r");
  EXPECT_EQ(r.z.stn.HookedStn, 1);
  EXPECT_EQ(r.z.set.ViewLat, 44);
}

TEST(OperationsMenu, CommQueuesTheKeyThatShowsThePageAgain) {
  MenuRig r;
  r.z.ui.ScreenPage = Page::DigiPaths;
  r.Menu("ct");
  EXPECT_EQ(r.z.ui.QueuedKey, "D");
}

TEST(OperationsMenu, ReachedFromTheOKeyAndLeftByAnyOtherKey) {
  MenuRig r;
  // DispatchKey takes the "o" and the menu it opens takes the "z". No key left waiting shows that
  // the menu used up the second one.
  r.platform.PushKey("o");
  r.Keys("z");
  DispatchKey(r.z);
  EXPECT_EQ(r.platform.KeysWaiting(), 0u);
  EXPECT_EQ(r.RowText(25), Spaces(80));
  EXPECT_EQ(r.z.stn.StnCount, 2);
}

}  // namespace
}  // namespace zorp
