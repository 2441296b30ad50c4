/*
 * Runs MapsMenu on scripted keys and checks the action it returns along with the state it leaves.
 * MenuRig puts two map lists and two map files in memory, loads the USA list and draws once, so a
 * view, a chosen map and a slot exist before the first key. Menu queues its keys and then makes
 * one MapsMenu call. State carries over between the calls of a test, so their order matters.
 */
#include <gtest/gtest.h>

#include "maps/map_fixture.h"
#include "maps/map_list.h"
#include "maps/map_view.h"

namespace zorp {
namespace {

using test::Lines;
using test::MapFile;
using test::MapRig;

struct MenuRig : MapRig {
  MenuRig() {
    files->content["MAPLISTS\\MAPLIST.USA"] =
        Lines({"40, lat", "75, lon", "64, range", "2, n", "* BEGIN *", "BIG,40,75,2000", "SMALL,40,75,100"});
    files->content["MAPLISTS\\MAPLIST.NEA"] =
        Lines({"42, lat", "71, lon", "64, range", "1, n", "* BEGIN *", "NE,42,71,300"});
    files->content["MAPS\\BIG.MAP"] = MapFile(45, 80, 100, "LineFormat", {"-1,"});
    files->content["MAPS\\SMALL.MAP"] = MapFile(41, 76, 1000, "LineFormat", {"-1,"});
    LoadMapList(z);
    // Set after the load, because a fresh start takes its range, here 64, from the list.
    z.set.ViewRange = 32;
    Redraw(z);
  }
  int Menu(const std::string& keys) {
    rig.Keys(keys);
    return MapsMenu(z);
  }
};

TEST(MapsMenu, LockKeepsTheSlotAndUnlockFollowsTheViewAgain) {
  MenuRig r;
  EXPECT_EQ(r.Menu("L"), mapaction::None);
  EXPECT_EQ(r.z.view.MapLock, r.z.maps.CurSlot);
  EXPECT_EQ(r.Menu("L"), mapaction::None);
  EXPECT_EQ(r.z.view.MapLock, -1);
}

TEST(MapsMenu, ChangeMaplistTakesOnlyShortPlainNames) {
  MenuRig r;
  EXPECT_EQ(r.Menu("CC..\\\r"), mapaction::None);
  EXPECT_EQ(r.z.set.MapListName, "USA");
  EXPECT_EQ(r.Menu("CCnea\r"), mapaction::None);
  EXPECT_EQ(r.z.set.MapListName, "NEA");
  EXPECT_EQ(r.z.maps.MapCount, 1);
  EXPECT_EQ(r.z.set.ViewRange, 32);  // the view stays until Home
  EXPECT_FLOAT_EQ(r.z.view.CursorLat, 42);
}

TEST(MapsMenu, SaveStoresTheViewInAnOddPreset) {
  MenuRig r;
  EXPECT_EQ(r.Menu("CS5\r"), mapaction::None);
  EXPECT_EQ(r.z.view.Preset[5].Range, 32);
  // An even number is refused: preset 4 keeps its latitude of 0.
  EXPECT_EQ(r.Menu("CS4\r"), mapaction::None);
  EXPECT_EQ(r.z.view.Preset[4].Lat, 0);
}

TEST(MapsMenu, OffsetDatumAsksBothWaysAndRedraws) {
  MenuRig r;
  EXPECT_EQ(r.Menu("CO100\r-50\r"), mapaction::Redraw);
  EXPECT_EQ(r.z.set.OffsetNS, 100);
  EXPECT_EQ(r.z.set.OffsetEW, -50);
  EXPECT_EQ(r.Menu("CO\r\r"), mapaction::Redraw);  // empty answers keep the offsets
  EXPECT_EQ(r.z.set.OffsetNS, 100);
}

TEST(MapsMenu, ShowAlternateSwapsWithThePreviousMap) {
  MenuRig r;
  // Both maps hold the view, and the later entry wins, so SMALL is in use and BIG is the previous
  // one.
  ASSERT_EQ(r.z.view.MapIndex, 2);
  EXPECT_EQ(r.Menu("SA"), mapaction::Alternate);
  EXPECT_EQ(r.z.view.MapIndex, 1);
  EXPECT_EQ(r.z.view.PrevMapIndex, 2);
  EXPECT_EQ(r.Menu("SM"), mapaction::Borders);
  EXPECT_TRUE(r.z.maps.BordersDisplay && r.z.maps.BordersAll);
}

TEST(MapsMenu, UpDownHomeZoom) {
  MenuRig r;
  r.Menu("U");
  EXPECT_EQ(r.z.set.ViewRange, 64);
  r.Menu("D");
  r.Menu("D");
  EXPECT_EQ(r.z.set.ViewRange, 16);
  EXPECT_EQ(r.Menu("\r"), mapaction::None);
}

}  // namespace
}  // namespace zorp
