#include "maps/map_list.h"

#include <gtest/gtest.h>

#include "maps/map_fixture.h"

namespace zorp {
namespace {

using test::Lines;
using test::MapRig;

std::string List(const std::string& firstLine, const std::string& range, const std::vector<std::string>& entries) {
  std::vector<std::string> lines = {firstLine, "98.35, longitude", range + ", range", "92, count", "comment",
                                    "* BEGIN * not yet", "* BEGIN *"};
  lines.insert(lines.end(), entries.begin(), entries.end());
  return Lines(lines);
}

TEST(MapList, RangeRoundsDownToAPowerOfTwo) {
  for (const auto& [range, want] : {std::pair{100.0, 64.0}, {128.0, 128.0}, {127.99, 64.0}, {1.0, 1.0}, {0.3, 0.25},
                                    {0.0, 8192.0}, {-5.0, 8192.0}}) {
    EXPECT_EQ(PowerOfTwoRange(range), want) << range;
  }
}

TEST(MapList, ReadsHeaderAndEntriesSkippingCommentedOnes) {
  MapRig r;
  r.files->content["MAPLISTS\\MAPLIST.USA"] =
      List("39.5, Latitude of the first view     DEFAULT", "100",
           {"WORLD,0,0,12000", " INDENTED,1,1,1", "*STAR,2,2,2", "", "\x01" "CTRL,3,3,3",
            "A_VERY_LONG_MAP_NAME_OVER_21,42.5,71.25,80, further text"});
  LoadMapList(r.z);
  const MapsState& m = r.z.maps;
  ASSERT_EQ(m.MapCount, 2);
  EXPECT_EQ(m.MapList[1].MapName, PadTo("WORLD", 21));
  EXPECT_EQ(m.MapList[2].MapName, "A_VERY_LONG_MAP_NAME_");
  EXPECT_FLOAT_EQ(m.MapList[2].MapLat, 42.5);
  EXPECT_FLOAT_EQ(m.MapList[2].MapLon, 71.25);
  EXPECT_FLOAT_EQ(m.MapList[2].MapSize, 80);
  EXPECT_TRUE(m.ListIsDefault);
  // A fresh station starts at the list's default view, with the range rounded.
  EXPECT_FLOAT_EQ(r.z.set.ViewLat, 39.5);
  EXPECT_FLOAT_EQ(r.z.set.ViewLon, 98.35);
  EXPECT_EQ(r.z.set.ViewRange, 64);
  EXPECT_FLOAT_EQ(r.z.view.Preset[1].Lat, 39.5);
}

TEST(MapList, DefaultMarkCountsOnlyPastColumnFourteenOfTheComment) {
  for (const auto& [line, want] : {std::pair{"39.5, DEFAULT", false}, {"39.5, 12345678901234DEFAULT", true},
                                   {"39.5, Latitude", false}}) {
    MapRig r;
    r.files->content["MAPLISTS\\MAPLIST.USA"] = List(line, "64", {"A,1,1,1"});
    LoadMapList(r.z);
    EXPECT_EQ(r.z.maps.ListIsDefault, want) << line;
  }
}

TEST(MapList, LaterListsLeaveTheViewAndPointTheCursorAtTheNewDefault) {
  MapRig r;
  r.files->content["MAPLISTS\\MAPLIST.USA"] = List("39.5, x", "1024", {"A,1,1,1"});
  r.files->content["MAPLISTS\\MAPLIST.NEA"] = List("42, x", "128", {"B,1,1,1", "C,1,1,1"});
  LoadMapList(r.z);
  r.z.set.MapListName = "NEA";
  LoadMapList(r.z);
  EXPECT_EQ(r.z.maps.MapCount, 2);
  EXPECT_FLOAT_EQ(r.z.set.ViewLat, 39.5);
  EXPECT_EQ(r.z.set.ViewRange, 1024);
  EXPECT_FLOAT_EQ(r.z.view.CursorLat, 42);
  EXPECT_EQ(RTrim(r.Row(25)), " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here.");
}

TEST(MapList, AConfiguredStationKeepsItsView) {
  MapRig r;
  SetMid(r.z.stn.Line(0), 19, "4230.00N/07130.00W");
  r.z.set.ViewRange = 16;
  r.files->content["MAPLISTS\\MAPLIST.USA"] = List("39.5, x", "1024", {"A,1,1,1"});
  LoadMapList(r.z);
  EXPECT_EQ(r.z.set.ViewRange, 16);
  EXPECT_EQ(r.z.maps.MapCount, 1);
}

TEST(MapList, MissingListEndsAFreshStartAndFallsBackToUsaLater) {
  {
    MapRig r;
    r.z.set.MapListName = "XYZ";
    EXPECT_THROW(LoadMapList(r.z), ProgramEnd);
    EXPECT_NE(r.Row(1).find("Can't run without MAPLIST.XYZ!"), std::string::npos);
  }
  MapRig r;
  r.z.set.MapListName = "XYZ";
  r.z.set.ViewLat = 42;
  LoadMapList(r.z);
  EXPECT_EQ(r.z.set.MapListName, "USA");
  EXPECT_NE(r.Row(1).find("FILE NOT FOUND"), std::string::npos);
}

TEST(MapList, TooManyEntriesStopAtTheCapacityWithANotice) {
  // The notice comes once the index reaches one below the capacity.
  for (const auto& [entries, kept, notice] : {std::tuple{MapListCapacity - 2, MapListCapacity - 2, false},
                                              {MapListCapacity - 1, MapListCapacity - 1, true},
                                              {MapListCapacity + 5, MapListCapacity, true}}) {
    MapRig r;
    std::vector<std::string> lines;
    for (int i = 0; i < entries; ++i) lines.push_back("M" + std::to_string(i) + ",1,1,1");
    r.files->content["MAPLISTS\\MAPLIST.USA"] = List("39.5, x", "64", lines);
    LoadMapList(r.z);
    EXPECT_EQ(r.z.maps.MapCount, kept) << entries;
    EXPECT_EQ(r.z.maps.MapList[static_cast<size_t>(kept)].MapName, PadTo("M" + std::to_string(kept - 1), 21));
    EXPECT_EQ(r.Row(12).substr(24, 28) == "Too many MAPS in MAPLIST.map", notice) << entries;
    EXPECT_EQ(r.z.io.clock().Elapsed() >= 4, notice) << entries;
  }
}

TEST(MapList, TruncatedListKeepsWhatWasRead) {
  MapRig r;
  r.files->content["MAPLISTS\\MAPLIST.USA"] = "39.5, x\r\n98";
  LoadMapList(r.z);
  EXPECT_EQ(r.z.maps.MapCount, 0);
  EXPECT_FLOAT_EQ(r.z.set.ViewLon, 98);
  EXPECT_EQ(r.z.set.ViewRange, 8192);
}

TEST(SelectMap, TheLastListedMapHoldingTheViewWins) {
  MapRig r;
  r.Entry(1, "WORLD", 0, 0, 12000);
  r.Entry(2, "USA", 38.5, 97, 2000);
  r.Entry(3, "NEAST", 43.5, 72.5, 700);
  r.Entry(4, "BOSTON", 42.36, 71.06, 80);
  r.Entry(5, "FAR", -30, 20, 80);
  r.z.set.ViewLat = 42.36;
  r.z.set.ViewLon = 71.06;
  r.z.set.ViewRange = 32;
  SelectMap(r.z);
  EXPECT_EQ(r.z.view.MapIndex, 4);
  EXPECT_EQ(r.z.view.PrevMapIndex, 3);
  r.z.set.ViewRange = 64;  // 64 + 0 is not below 80 - the margin of BOSTON is gone only at 80
  SelectMap(r.z);
  EXPECT_EQ(r.z.view.MapIndex, 4);
  r.z.set.ViewRange = 100;
  SelectMap(r.z);
  EXPECT_EQ(r.z.view.MapIndex, 3);
  r.z.set.ViewRange = 20000;  // every map too small
  SelectMap(r.z);
  EXPECT_EQ(r.z.view.MapIndex, 1);
}

TEST(WaitSeconds, WaitsAcrossMidnight) {
  LocalTime late = test::TestStart();
  late.hour = 23;
  late.minute = 59;
  late.second = 59.5;
  test::Rig r(late);
  const double start = r.z.io.clock().Elapsed();
  WaitSeconds(r.z, 2);
  EXPECT_NEAR(r.z.io.clock().Elapsed() - start, 2.5, 0.05);  // the start resets at midnight
}

}  // namespace
}  // namespace zorp
