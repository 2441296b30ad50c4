#include "maps/map_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "base/prompts.h"
#include "maps/map_fixture.h"
#include "platform/linux_files.h"

namespace zorp {
namespace {

using test::Lines;
using test::MapRig;

std::string List(const std::string& firstLine, const std::string& range, const std::vector<std::string>& entries) {
  std::vector<std::string> lines = {firstLine, "98.35, longitude",  range + ", range", "92, count",
                                    "comment", "* BEGIN * not yet", "* BEGIN *"};
  lines.insert(lines.end(), entries.begin(), entries.end());
  return Lines(lines);
}

TEST(MapList, RangeRoundsDownToAPowerOfTwo) {
  for (const auto& [range, want] : {std::pair{100.0, 64.0},
                                    {128.0, 128.0},
                                    {127.99, 64.0},
                                    {1.0, 1.0},
                                    {0.3, 0.25},
                                    {0.0, 8192.0},
                                    {-5.0, 8192.0}}) {
    EXPECT_EQ(PowerOfTwoRange(range), want) << range;
  }
}

TEST(MapList, ReadsHeaderAndEntriesSkippingCommentedOnes) {
  MapRig r;
  r.files->content["MAPLISTS\\MAPLIST.USA"] = List("39.5, Latitude of the first view     DEFAULT", "100",
                                                   {"WORLD,0,0,12000", " INDENTED,1,1,1", "*STAR,2,2,2", "",
                                                    "\x01"
                                                    "CTRL,3,3,3",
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
  for (const auto& [line, want] :
       {std::pair{"39.5, DEFAULT", false}, {"39.5, 12345678901234DEFAULT", true}, {"39.5, Latitude", false}}) {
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
  // The second load finds a view already set, so 39.5 and 1024 stay, and the new default reaches
  // the cursor and the prompt in row 25.
  LoadMapList(r.z);
  EXPECT_EQ(r.z.maps.MapCount, 2);
  EXPECT_FLOAT_EQ(r.z.set.ViewLat, 39.5);
  EXPECT_EQ(r.z.set.ViewRange, 1024);
  EXPECT_FLOAT_EQ(r.z.view.CursorLat, 42);
  EXPECT_EQ(RTrim(r.Row(25)), " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here.");
}

TEST(MapList, AConfiguredStationKeepsItsView) {
  MapRig r;
  // A position in the station's own line marks it as configured, so the list's 1024 must not
  // replace the range of 16.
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
  // A non-zero latitude means the station is already running, so the missing list is reported on
  // screen and the name goes back to USA instead of the program ending.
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
  // The second line has no line end but its number still counts. The range is missing altogether
  // and comes out as 8192, as a zero range does.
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
  // A map holds the view when its offset from the map's centre plus the range is below the map's
  // size. BOSTON is centred on the view, so 0 + 32 fits in 80. NEAST fits too and becomes the
  // previous map.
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
  // When no map is large enough, the first entry serves as the fallback.
  EXPECT_EQ(r.z.view.MapIndex, 1);
}

// Map lists as the shipped tree holds them: a US-like default, a continent's list with a city map,
// and a world list that maps the same city only with a larger tile. Munich is 48.14 N 11.58 E.
std::string Usa() {
  return List("39.5, x", "1024",
              {"WORLD,0,0,12000", "NAMERICA,42,100,3600", "USA,38.5,97,2000", "BOSTON,42.36,71.06,80"});
}
std::string Eur(const std::string& city = "MUNICH,48.14,-11.58,60") {
  return List("50, x", "1024", {"WORLD,0,0,12000", "EUROPE,52,-10,1900", city});
}
std::string Wld(int extra = 0) {
  std::vector<std::string> entries = {"WORLD,0,0,12000", "EARTH\\D48N011E,48.5,-11.5,300"};
  for (int i = 0; i < extra; ++i) entries.push_back("EARTH\\FAR" + std::to_string(i) + ",-60,100,30");
  return List("0, x", "8192", entries);
}

// A home over a shipped tree, on disk, read through the program's own file layer.
class ListTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zorp-lists-XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Put(const std::string& layer, const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(root_) / layer / "MAPLISTS" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Chosen(double lat, double lon) {
    LinuxFiles files(root_ + "/home", {root_ + "/shipped"});
    return ListForPosition(files, lat, lon);
  }
  std::string root_;
};

TEST_F(ListTree, ThePositionGetsTheListWithTheSmallestMapThere) {
  Put("shipped", "MAPLIST.USA", Usa());
  Put("shipped", "MAPLIST.EUR", Eur());
  Put("shipped", "MAPLIST.WLD", Wld());
  struct Case {
    double lat, lon;
    const char* want;
  };
  for (const Case& c : {Case{48.14, -11.58, "EUR"},  // the city map beats the world list's tile
                        Case{49.2, -11.5, "WLD"},    // off the city map, on the tile
                        Case{42.36, 71.06, "USA"},   // only the US list maps Boston
                        Case{0, 160, ""},            // the open ocean: outlines only, no list
                        Case{-60, 100, ""}}) {       // the world list's far maps are not in its list yet
    EXPECT_EQ(Chosen(c.lat, c.lon), c.want) << c.lat << " " << c.lon;
  }
}

TEST_F(ListTree, TiesGoToTheShorterListThenToTheFirstName) {
  // The world tile the same size as the city map: the list with fewer entries wins.
  Put("shipped", "MAPLIST.EUR", Eur("MUNICH,48.5,-11.5,300"));
  Put("shipped", "MAPLIST.WLD", Wld(1));
  EXPECT_EQ(Chosen(48.14, -11.58), "EUR");
  Put("shipped", "MAPLIST.WLD", Wld());  // 2 entries against 3
  EXPECT_EQ(Chosen(48.14, -11.58), "WLD");
  Put("shipped", "MAPLIST.ABC", Wld());  // as many entries: the name in order
  EXPECT_EQ(Chosen(48.14, -11.58), "ABC");
}

TEST_F(ListTree, TheHomesListsCountAndBrokenOrMisnamedFilesAreNoCandidates) {
  Put("shipped", "MAPLIST.WLD", Wld());
  Put("home", "maplist.Eu", Eur());                            // the home's own list, in any case
  Put("home", "MAPLIST.EURO", Eur("MUNICH,48.14,-11.58,20"));  // a name MapListName cannot hold
  Put("home", "MAPLIST.B-D", Eur("MUNICH,48.14,-11.58,20"));
  Put("home", "MAPLIST.BAD", std::string("\xff\x00\x01,\r\n* BEGIN *\r\nX,48.14", 20));  // cut in its entry
  Put("home", "MAPLIST.NUL", "");
  EXPECT_EQ(Chosen(48.14, -11.58), "Eu");
  // The home's copy of a shipped list is the one read.
  Put("home", "MAPLIST.WLD", List("0, x", "8192", {"WORLD,0,0,12000", "EARTH\\D48N011E,48.14,-11.58,10"}));
  EXPECT_EQ(Chosen(48.14, -11.58), "WLD");
}

struct FitRig {
  FitRig() : files(new test::ListedFiles), rig(test::TestStart(), std::unique_ptr<Files>(files)) {
    files->content["MAPLISTS\\MAPLIST.USA"] = Usa();
    files->content["MAPLISTS\\MAPLIST.EUR"] = Eur();
    files->content["MAPLISTS\\MAPLIST.WLD"] = Wld();
  }
  // A configured station at its own position, its view on it, after the first list is read.
  void Start(double lat, double lon) {
    SetMid(rig.z.stn.Line(0), 19, "4808.40N/01134.80E");
    rig.z.set.ViewLat = lat;
    rig.z.set.ViewLon = lon;
    rig.z.set.ViewRange = 16;
    LoadMapList(rig.z);
    files->opened.clear();
  }
  test::ListedFiles* files;
  test::Rig rig;
  Zorp& z = rig.z;
};

TEST(FitMapList, AStationWithoutAMapThereGetsTheBestListAndKeepsItsView) {
  FitRig r;
  r.Start(48.14, -11.58);
  EXPECT_TRUE(FitMapListToPosition(r.z, 48.14, -11.58));
  EXPECT_EQ(r.z.set.MapListName, "EUR");
  EXPECT_EQ(r.z.maps.MapCount, 3);
  EXPECT_EQ(r.z.maps.MapList[3].MapName, PadTo("MUNICH", 21));
  EXPECT_FLOAT_EQ(r.z.view.Preset[1].Lat, 50);  // the new list's default view, for the digit key
  EXPECT_FLOAT_EQ(r.z.set.ViewLat, 48.14);
  EXPECT_FLOAT_EQ(r.z.set.ViewLon, -11.58);
  EXPECT_EQ(r.z.set.ViewRange, 16);
  EXPECT_FLOAT_EQ(r.z.view.CursorLat, 48.14);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(25)), "");  // no "Hit HOME": nobody asked for this list
  SelectMap(r.z);
  EXPECT_EQ(r.z.view.MapIndex, 3);
  // Now the list fits: nothing more is read.
  r.files->opened.clear();
  EXPECT_FALSE(FitMapListToPosition(r.z, 48.14, -11.58));
  EXPECT_TRUE(r.files->opened.empty());
}

TEST(FitMapList, AStationWhoseListHasAMapThereReadsNoOtherList) {
  FitRig r;
  r.Start(42.36, 71.06);
  EXPECT_FALSE(FitMapListToPosition(r.z, 42.36, 71.06));
  EXPECT_EQ(r.z.set.MapListName, "USA");
  EXPECT_TRUE(r.files->opened.empty());
  // A place no list maps, and an unknown position, leave the list as it is.
  EXPECT_FALSE(FitMapListToPosition(r.z, 0, 160));
  EXPECT_FALSE(FitMapListToPosition(r.z, 0, 0));
  EXPECT_EQ(r.z.set.MapListName, "USA");
  EXPECT_EQ(r.z.maps.MapCount, 4);
}

TEST(FitMapList, TheShippedDefaultListMapsTheUsStationsOfTheScenariosAndTheDemo) {
  LinuxFiles files((std::filesystem::temp_directory_path() / "zorp-no-home").string(),
                   {std::string(ZORP_TEST_DIR) + "/../data"});
  test::Rig rig(test::TestStart(), std::make_unique<LinuxFiles>(files));
  rig.z.set.ViewLat = 42.5;
  struct Case {
    const char* list;
    double lat, lon;
  };
  for (const Case& c : {Case{"USA", 42.5, 71.5}, Case{"USA", 38.6, 90.26}, Case{"USA", 47.6, 122.3},
                        Case{"USA", 25.8, 80.2}, Case{"USA", 39.7, 105}, Case{"MID", 38.6, 90.26}}) {
    rig.z.set.MapListName = c.list;
    LoadMapList(rig.z);
    ASSERT_GT(rig.z.maps.MapCount, 0) << c.list;
    EXPECT_GT(
        SmallestMapThere(std::span<const MapEntry>(rig.z.maps.MapList).subspan(1, rig.z.maps.MapCount), c.lat, c.lon),
        0)
        << c.list << " at " << c.lat << " " << c.lon;
  }
}

TEST(WaitSeconds, WaitsAcrossMidnight) {
  LocalTime late = test::TestStart();
  late.hour = 23;
  late.minute = 59;
  late.second = 59.5;
  test::Rig r(late);
  const double start = r.z.io.clock().Elapsed();
  WaitSeconds(r.z, 2);
  // Half a second passes before midnight, then the full two seconds are counted again: 2.5.
  EXPECT_NEAR(r.z.io.clock().Elapsed() - start, 2.5, 0.05);  // the start resets at midnight
}

}  // namespace
}  // namespace zorp
