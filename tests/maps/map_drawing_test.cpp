#include "maps/map_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

#include "maps/map_files.h"
#include "maps/map_fixture.h"
#include "maps/map_view.h"

namespace zorp {
namespace {

using test::MapFile;
using test::MapRig;

// A view at 40 N 75 W, range 32, over one map whose corner is half a degree north-west of the
// centre: the map unit point (scale / 2, scale / 2) is the screen centre (320, 175).
struct VectorRig : MapRig {
  // Scale is in map units per degree, which is why half a degree from the corner is scale / 2. The
  // list entry's size of 100 exceeds the range of 32, so the view fits inside the map.
  void Map(double scale, const std::vector<std::string>& body) {
    files->content["MAPS\\T.MAP"] = MapFile(40.5, 75.5, scale, "plain", body);
    Entry(1, "T", 40, 75, 100);
    z.set.ViewLat = 40;
    z.set.ViewLon = 75;
    z.set.ViewRange = 32;
    z.view.CursorLat = 40;
    z.view.CursorLon = 75;
  }
  // One polyline of code c from the centre eastwards, in map units of the given scale.
  void Line(int code, double scale = 100) {
    const std::string h = NumTrim(scale / 2), e = NumTrim(scale * 0.8);
    // "0, 0" followed by a code line starts a feature, and "0, -1" ends the vectors. At scale 100
    // the line runs from (50, 50) to (80, 50), which is 0.3 degree of longitude east of the
    // centre.
    Map(scale, {"0, 0", std::to_string(code), h + ", " + h, e + ", " + h, "0, -1", "0"});
  }
  int At(int x, int y) { return z.io.screen().Point(x, y); }
};

TEST(MapVectors, FeatureCodesGiveColoursAndSwitchesHideThem) {
  struct Case {
    int code;
    void (*set)(MapsState&);
    int colour;
  };
  // Colour 0 means nothing was drawn. A feature normally takes its code as its colour; dimming
  // turns 11 into 3, and showing the borders dims the map in the same way. Code 8 is drawn even
  // with default switches, and ShowRail brightens it to 7.
  const Case cases[] = {
      {12, [](MapsState&) {}, 12},
      {12, [](MapsState& m) { m.ShowRoads = false; }, 0},
      {3, [](MapsState& m) { m.ShowWater = false; }, 0},
      {6, [](MapsState& m) { m.ShowBorders = false; }, 0},
      {11, [](MapsState& m) { m.DimMap = true; }, 3},
      {11, [](MapsState& m) { m.BordersDisplay = true; }, 3},
      {8, [](MapsState&) {}, 8},
      {8, [](MapsState& m) { m.ShowRail = true; }, 7},
      {14, [](MapsState& m) { m.ShowMapLines = false; }, 0},
  };
  for (const Case& c : cases) {
    VectorRig r;
    r.Line(c.code);
    // The switch is changed after the map is set up but before Redraw, which is what reads it.
    c.set(r.z.maps);
    Redraw(r.z);
    EXPECT_EQ(r.At(330, 175), c.colour) << "code " << c.code;
  }
}

TEST(MapVectors, RailroadsAreDashed) {
  VectorRig r;
  r.Line(8);
  Redraw(r.z);
  int on = 0;
  // Counting the coloured pixels, with a margin of 2, leaves open where the first dash begins.
  for (int x = 330; x < 410; ++x) on += r.At(x, 175) == 8;
  EXPECT_NEAR(on, 40, 2);
}

TEST(MapVectors, CoarseMapsAreNotDrawnAtSmallRanges) {
  for (const auto& [scale, range, drawn] :
       {std::tuple{10.0, 64.0, false}, {10.0, 90.0, true}, {2400.0, 0.375, true}, {2400.0, 0.25, false}}) {
    VectorRig r;
    r.Line(12, scale);
    r.z.set.ViewRange = range;
    Redraw(r.z);
    EXPECT_EQ(r.At(325, 175) == 12, drawn) << scale << " at " << range;
  }
}

TEST(MapVectors, AWaitingKeyStopsTheDrawingAndIsKept) {
  VectorRig r;
  r.Line(12);
  // The key has to be waiting before Redraw starts. It ends up in QueuedKey, so the interrupted
  // drawing does not swallow the user's command.
  r.rig.platform.PushKey("x");
  Redraw(r.z);
  EXPECT_EQ(r.At(330, 175), 0);
  EXPECT_EQ(r.z.ui.QueuedKey, "x");
}

TEST(MapVectors, TheDatumOffsetMovesTheMap) {
  VectorRig r;
  r.Line(12);
  // With 312.5 pixels and 120000 offset units to a degree, ten pixels need an offset of 3840.
  r.z.set.OffsetNS = 120000.0 * 10 / 312.5;  // ten pixels up the screen at this range
  Redraw(r.z);
  EXPECT_EQ(r.At(330, 175), 0);
  EXPECT_EQ(r.At(330, 165), 12);
}

// Polylines around a view whose centre is the map unit (300, 300): about x 203..397 and y 244..356
// are on the screen. Each entry is a feature code and its points.
struct Polyline {
  int code;
  std::vector<std::pair<int, int>> points;
};
const std::vector<Polyline> kAroundTheView = {
    {12, {{300, 300}, {330, 300}}},              // on the screen
    {3, {{50, 300}, {150, 320}, {120, 250}}},    // left of it
    {6, {{450, 290}, {500, 310}}},               // right
    {4, {{300, 100}, {320, 200}}},               // above
    {11, {{290, 400}, {310, 450}}},              // below
    {14, {{100, 310}, {500, 310}}},              // both ends off, the line across the screen
    {8, {{250, 330}, {420, 330}}},               // dashed, running off the right edge
    {9, {{100, 100}, {500, 150}}},               // as wide as the screen, but above it
    {10, {{398, 260}, {399, 270}}},              // just beyond the right edge
    {2, {{600, 600}}},                           // one point, off the screen
    {5, {}},                                     // no points at all
    {13, {{200, 240}, {400, 360}, {210, 350}}},  // corner to corner
    {7, {{205, 280}, {215, 290}}},               // on the screen, near each edge
    {7, {{385, 280}, {396, 290}}},
    {7, {{280, 245}, {290, 247}}},
    {7, {{280, 355}, {290, 352}}},
};

std::vector<std::string> PlainBody(const std::vector<Polyline>& lines) {
  std::vector<std::string> body;
  for (const Polyline& l : lines) {
    body.insert(body.end(), {"0, 0", std::to_string(l.code)});
    for (const auto& [x, y] : l.points) body.push_back(std::to_string(x) + ", " + std::to_string(y));
  }
  body.insert(body.end(), {"0, -1", "0"});
  return body;
}

// A map 3 degrees north-west of the view at scale 100, loaded and drawn; with cull false the
// slot's polyline boxes are dropped first, which is how every record used to be drawn.
struct CullRig : MapRig {
  explicit CullRig(const std::vector<Polyline>& lines) {
    files->content["MAPS\\T.MAP"] = MapFile(43, 78, 100, "plain", PlainBody(lines));
    Entry(1, "T", 40, 75, 1000);
    View(40, 75, 32);
    z.view.MapIndex = 1;
    EnsureMapLoaded(z);
  }
  MapSlot& slot() { return z.maps.Slots[static_cast<size_t>(z.maps.CurSlot)]; }
  uint64_t Draw(bool cull) {
    if (!cull) slot().Polylines.clear();
    const uint64_t before = z.io.screen().Generation();
    DrawMapVectors(z);
    return z.io.screen().Generation() - before;
  }
};

TEST(MapVectors, PolylinesOffTheScreenArePassedOverWithoutChangingThePicture) {
  for (const bool tilted : {false, true}) {
    CullRig culled(kAroundTheView), full(kAroundTheView);
    culled.z.view.TiltView = full.z.view.TiltView = tilted;
    const uint64_t culledWork = culled.Draw(true), fullWork = full.Draw(false);
    EXPECT_EQ(culled.z.io.screen().Pixels(), full.z.io.screen().Pixels()) << "tilted " << tilted;
    // Seven lines of polylines wholly off the screen are not drawn; a tilted view draws them all.
    if (tilted) EXPECT_EQ(culledWork, fullWork);
    else EXPECT_EQ(culledWork + 7, fullWork);
  }
  CullRig r(kAroundTheView);
  r.Draw(true);
  EXPECT_EQ(r.z.io.screen().Point(330, 175), 12);  // the map was drawn at all
  int across = 0;
  for (int x = 0; x < Framebuffer::Width; ++x) across += r.z.io.screen().Point(x, 206) == 14;
  EXPECT_GT(across, 500);  // the line whose ends are both off the screen
}

TEST(MapVectors, BoxesComeWithEveryFormatAndEndWhereTheStoreDoes) {
  // The same two polylines in each format: points (100, 60) (130, 45) and (90, 80).
  const auto code = [](int x, int y) {
    return std::string{static_cast<char>(27 + x / 16), static_cast<char>(27 + y / 8),
                       static_cast<char>(27 + 8 * (x % 16) + y % 8)};
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> formats = {
      {"plain", {"0, 0", "4", "100, 60", "130, 45", "0, 0", "3", "90, 80", "0, -1", "0"}},
      {"Compressed", {" 0,0", "4", code(100, 60), code(130, 45), " 0,0", "3", code(90, 80), " 0,-1", "0"}},
      {"LineFormat", {"4," + code(100, 60) + code(130, 45), "3," + code(90, 80), "0,", "-1,"}},
  };
  for (const auto& [format, body] : formats) {
    MapRig r;
    r.files->content["MAPS\\T.MAP"] = MapFile(41, 76, 100, format, body);
    r.Entry(1, "T", 40, 75, 100);
    r.z.view.MapIndex = 1;
    EnsureMapLoaded(r.z);
    const MapSlot& s = r.z.maps.Slots[static_cast<size_t>(r.z.maps.CurSlot)];
    ASSERT_GE(s.Polylines.size(), 2u) << format;
    const PolylineBox& a = s.Polylines[0];
    const PolylineBox& b = s.Polylines[1];
    EXPECT_EQ(std::tie(a.Marker, a.Last, a.MinX, a.MaxX, a.MinY, a.MaxY), std::make_tuple(1, 3, 100, 130, 45, 60))
        << format;
    EXPECT_EQ(std::tie(b.Marker, b.Last, b.MinX, b.MaxX, b.MinY, b.MaxY), std::make_tuple(4, 5, 90, 90, 80, 80))
        << format;
    // The end marker (plain, Compressed) and the empty polyline (LineFormat) have no points.
    EXPECT_EQ(s.Polylines.size(), 3u) << format;
    EXPECT_GT(s.Polylines.back().MinX, s.Polylines.back().MaxX) << format;
  }
}

// A keyboard on which a key arrives at the n-th look, and the program around it.
class KeyOnLook : public Keyboard {
 public:
  explicit KeyOnLook(int n) : n_(n) {}
  std::string InKey() override { return ++looks == n_ ? "x" : ""; }
  int looks = 0;

 private:
  int n_;
};
struct KeyedPlatform : VirtualPlatform {
  KeyedPlatform(int n, std::unique_ptr<Files> files) : VirtualPlatform(test::TestStart(), std::move(files)) {
    auto k = std::make_unique<KeyOnLook>(n);
    keyboard = k.get();
    keys_ = std::move(k);
  }
  KeyOnLook* keyboard;
};

TEST(MapVectors, AKeyStopsTheDrawingAtTheSameMarkerWhetherPolylinesArePassedOverOrNot) {
  const auto draw = [](int look, bool cull) {
    auto files = std::make_unique<test::MemoryFiles>();
    files->content["MAPS\\T.MAP"] = MapFile(43, 78, 100, "plain", PlainBody(kAroundTheView));
    auto platform = std::make_unique<KeyedPlatform>(look, std::move(files));
    auto z = std::make_unique<Zorp>(*platform);
    MapEntry& e = z->maps.MapList[1];
    e.MapName = PadTo("T", 21);
    e.MapSize = 1000;
    z->maps.MapCount = 1;
    z->set.ViewLat = 40;
    z->set.ViewLon = 75;
    z->set.ViewRange = 32;
    z->view.CosLat = std::cos(40 / 57.296);
    z->view.MapIndex = 1;
    EnsureMapLoaded(*z);
    if (!cull) z->maps.Slots[static_cast<size_t>(z->maps.CurSlot)].Polylines.clear();
    DrawMapVectors(*z);
    EXPECT_EQ(z->ui.QueuedKey, "x") << "look " << look;
    return std::pair{platform->keyboard->looks, z->io.screen().Pixels()};
  };
  // Looks 1 and 2 fall on the markers of the line on the screen and of one off it.
  for (const int look : {1, 2, 3, 6, 7, 12}) {
    const auto [culledLooks, culled] = draw(look, true);
    const auto [fullLooks, full] = draw(look, false);
    EXPECT_EQ(culledLooks, look);
    EXPECT_EQ(fullLooks, look);
    EXPECT_EQ(culled, full) << "look " << look;
  }
  // The first polyline is drawn by the time of the second look, not of the first.
  EXPECT_EQ(draw(1, true).second[175 * Framebuffer::Width + 330], 0u);
  EXPECT_EQ(draw(2, true).second[175 * Framebuffer::Width + 330], 12u);
}

TEST(MapLabels, ShownUpToTheirRangeAndUnderscoreOnesToHalfOfIt) {
  struct Case {
    const char* text;
    double labelLevel;
    bool shown;
  };
  for (const Case& c :
       {Case{"Town", 16, true}, Case{"Town", 32, false}, Case{"_River", 16, false}, Case{"_River", 8, true}}) {
    VectorRig r;
    r.Map(100, {"0, -1", "0", std::string(c.text) + ", 40.2, 75, 16"});
    Redraw(r.z);
    r.z.view.LabelLevel = c.labelLevel;
    r.z.io.screen().Cls();
    DrawMapLabels(r.z);
    const std::string shown = c.text[0] == '_' ? std::string(c.text + 1) : std::string(c.text);
    EXPECT_EQ(r.Row(8).find(shown) != std::string::npos, c.shown) << c.text << " at " << c.labelLevel;
  }
}

TEST(DrawLabel, EndsLeftOfThePositionAndStaysOnTheScreen) {
  MapRig r;
  DrawLabel(r.z, 320, 175, "Boston", 0, 9);
  // Strings from Row are indexed from 0 but CellAt counts columns from 1, so index 33 and column
  // 34 are the same cell. The text ends in column 39, just left of x = 320 at 8 pixels a column.
  EXPECT_EQ(r.Row(12).substr(33, 6), "Boston");
  EXPECT_EQ(r.z.io.screen().CellAt(12, 34).fg, 9);
  r.z.io.screen().Cls();
  DrawLabel(r.z, 50, 175, "Boston", 0, 9);  // would start left of the edge
  EXPECT_EQ(RTrim(r.Row(12)), "");
  DrawLabel(r.z, 320, 20, "Top", 0, 9);  // within the top two rows
  EXPECT_EQ(RTrim(r.Row(1)), "");
  DrawLabel(r.z, 320, 175, "$-CHome", 1, 9);  // a house symbol in colour 12, then its text
  EXPECT_EQ(r.Row(12).substr(35, 4), "Home");
  EXPECT_EQ(r.z.io.screen().Point(315, 170), 12);
}

TEST(DistanceAndBearing, GreatCircleWithWestPositiveLongitudes) {
  struct Case {
    double lat, lon, distance, bearing;
  };
  for (const Case& c : {Case{41, 75, 60, 0}, Case{39, 75, 60, 180}, Case{40, 74, 45.96, 89.68},
                        Case{40, 76, 45.96, 270.32}, Case{40, 75, 0, 0}}) {
    const DistanceBearing db = DistanceAndBearing(40, 75, c.lat, c.lon);
    EXPECT_NEAR(db.distance, c.distance, 0.02) << c.lat << "," << c.lon;
    EXPECT_NEAR(db.bearing, c.bearing, 0.02) << c.lat << "," << c.lon;
  }
}

TEST(RangeRings, DistanceAndBearingOfTheCursorInTheChosenUnits) {
  MapRig r;
  r.z.set.ViewLat = 40;
  r.z.set.ViewLon = 75;
  r.z.set.ViewRange = 32;
  r.z.view.CosLat = std::cos(40 / 57.296);
  ViewScales(r.z);
  r.z.view.CursorLat = 41;
  r.z.view.CursorLon = 75;
  RangeRings(r.z, true);
  // One degree is 60 nautical miles, or 69 statute miles. Further down, 0.001 degree is 0.06
  // nautical miles, short enough to be given as 365 feet, and one degree south is 111 km.
  EXPECT_EQ(RTrim(r.Row(4)), " 69mi 0");
  EXPECT_EQ(r.Row(15).substr(38, 3), " 8 ");  // the first ring's label
  EXPECT_EQ(r.z.io.screen().Point(320 + 36, 175), 8);
  // This ring is four times as far out as the first and is drawn brighter.
  EXPECT_EQ(r.z.io.screen().Point(320 + 144, 175), 7);
  r.z.view.CursorLat = 40.001;
  RangeRings(r.z, false);
  EXPECT_EQ(RTrim(r.Row(4)), " 365ft 0");
  r.z.set.UseKm = -1;
  r.z.view.CursorLat = 39;
  RangeRings(r.z, false);
  EXPECT_EQ(RTrim(r.Row(4)), " 111km 180");
}

TEST(LocatorGrid, SixCharacterLocatorOfTheCursor) {
  for (const auto& [lat, lon, want] :
       {std::tuple{42.36, 71.06, "FN42li"}, {-33.87, -151.21, "QF56od"}, {51.5, 0.12, "IO91wm"}}) {
    EXPECT_EQ(Locator(lat, lon), want);
  }
  MapRig r;
  r.z.view.CursorLat = 42.36;
  r.z.view.CursorLon = 71.06;
  r.z.set.ViewLat = 42.36;
  r.z.set.ViewLon = 71.06;
  r.z.set.ViewRange = 64;
  r.z.view.CosLat = std::cos(42.36 / 57.296);
  ViewScales(r.z);
  LocatorGrid(r.z, true);
  EXPECT_EQ(r.Row(4).substr(1, 11), "GS FN42li  ");
  EXPECT_EQ(r.z.io.screen().Point(static_cast<int>(std::lround(XOf(r.z, 72))), 300), 3);  // an even longitude
}

TEST(ScaleLine, NamesTheSwitchedOffFeatures) {
  MapRig r;
  r.z.set.ViewRange = 32;
  r.z.maps.ShowRoads = false;
  // A label colour of 0 counts as labels switched off, hence the L in the list.
  r.z.maps.LabelColour = 0;
  ScaleLine(r.z);
  EXPECT_EQ(r.Row(1).substr(11, 19), "Features OFF = L R ");
  EXPECT_EQ(r.Row(24).substr(39, 40), " <--- 32 Statute Mi --->  Track Mem 0%  ");
}

TEST(FeaturesMenu, TogglesAndActionCodes) {
  struct Case {
    const char* keys;
    int action;
  };
  // One rig serves the whole test, so each key sequence starts from the switches the previous one
  // left.
  MapRig r;
  auto menu = [&](const char* keys) {
    r.rig.Keys(keys);
    return FeaturesMenu(r.z);
  };
  EXPECT_EQ(menu("R"), 1);
  EXPECT_FALSE(r.z.maps.ShowRoads);
  EXPECT_EQ(menu("C"), 1);  // calls off: redraw without them
  EXPECT_EQ(menu("C"), 2);  // calls on: plot the stations again
  EXPECT_EQ(menu("L3\r"), 3);
  EXPECT_EQ(r.z.maps.LabelColour, 3);
  EXPECT_EQ(menu("A"), 1);
  EXPECT_FALSE(r.z.maps.ShowMapLines);
  EXPECT_FALSE(r.z.maps.ShowWater);
  r.z.maps.DimMap = true;
  // The second A turns the features back on, resets the label colour to 1 instead of the 3 chosen
  // earlier, and clears the dimming.
  EXPECT_EQ(menu("A"), 1);
  EXPECT_TRUE(r.z.maps.ShowRoads && r.z.maps.ShowWater && r.z.maps.ShowBorders && r.z.maps.ShowCalls);
  EXPECT_EQ(r.z.maps.LabelColour, 1);
  EXPECT_FALSE(r.z.maps.DimMap);
  EXPECT_EQ(menu("\r"), 0);
}

TEST(MapBorders, BoxesOneSizeClassAndSaysHowToStep) {
  MapRig r;
  r.Entry(1, "USA", 40, 75, 2000);
  r.Entry(2, "STATE", 40, 75, 300);
  r.Entry(3, "CITY", 40, 75, 40);
  r.z.set.ViewLat = 40;
  r.z.set.ViewLon = 75;
  r.z.set.ViewRange = 512;
  r.z.view.CosLat = std::cos(40 / 57.296);
  ViewScales(r.z);
  r.z.maps.BordersDisplay = true;
  r.z.view.LabelLevel = 256;
  MapBorders(r.z, 0);
  const double h = 300 * r.z.view.PixPerDeg / 60;
  // The floor of log2(300) is 8, so STATE belongs to the 256 class and gets colour 8 + 9 - 7 = 10.
  // USA falls in the 1024 class and CITY in the 32 class, so CITY's top edge must stay blank.
  const int colour = static_cast<int>(std::floor(std::log2(300.0))) + 9 - 7;  // 17 is above 15
  EXPECT_EQ(r.z.io.screen().Point(320, static_cast<int>(std::lround(175 - h))), colour);
  EXPECT_EQ(r.z.io.screen().Point(320, static_cast<int>(std::lround(175 - 40 * r.z.view.PixPerDeg / 60))), 0);
  EXPECT_EQ(RTrim(r.Row(24)), " Showing BORDERS of all MAPS in MAPLIST.USA file with ranges of about 256mi.");
  EXPECT_EQ(RTrim(r.Row(25)), " Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps.");
}

}  // namespace
}  // namespace zorp
