/*
 * Checks the map page in pixels, degrees and text rows. The projection and tracking tests set the
 * view through the free function View, which also renews the cosine and the scales, since the
 * conversions depend on those derived values as well as on the range. The drawing, zoom and mouse
 * tests start from DrawnRig, where two maps in memory compete for the same view and Redraw chooses
 * between them. Longitude grows to the west while x grows to the right, so a move to the right
 * lowers the longitude.
 */
#include "maps/map_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "maps/map_fixture.h"

namespace zorp {
namespace {

using test::MapFile;
using test::MapRig;

// Leaves the cursor alone, unlike MapRig::View, so a test that needs one must place it itself.
void View(Zorp& z, double lat, double lon, double range) {
  z.set.ViewLat = lat;
  z.set.ViewLon = lon;
  z.set.ViewRange = range;
  z.view.CosLat = std::cos(lat / 57.296);
  ViewScales(z);
}

TEST(Projection, FarPositionsLandFarOffTheScreen) {
  test::Rig r;
  View(r.z, 40, 75, 8);
  EXPECT_EQ(XOf(r.z, 75 + 3 * 8), -20000);  // three ranges (in degrees) west
  // 17 degrees is just over twice the range of 8, and the result is already the fixed far value,
  // not a computed pixel.
  EXPECT_EQ(XOf(r.z, 75 - 17), 20000);
  EXPECT_EQ(YOf(r.z, 40 - 17), 20000);
  EXPECT_DOUBLE_EQ(XOf(r.z, 75), 320);
  EXPECT_DOUBLE_EQ(YOf(r.z, 40), 175);
  EXPECT_LT(XOf(r.z, 75.1), 320);  // west is left
  EXPECT_LT(YOf(r.z, 40.1), 175);  // north is up
  // LonOfX and LatOfY must undo XOf and YOf, at the corners as well as between whole pixels.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {639.0, 349.0}, {100.5, 20.25}}) {
    EXPECT_NEAR(XOf(r.z, LonOfX(r.z, x)), x, 1e-9);
    EXPECT_NEAR(YOf(r.z, LatOfY(r.z, y)), y, 1e-9);
  }
}

TEST(Projection, TiltKeepsTheBottomEdgeAndHalvesTheTop) {
  test::Rig r;
  const Pixel bottom = Tilt(r.z, 100, 350);
  EXPECT_DOUBLE_EQ(bottom.x, 100);
  EXPECT_DOUBLE_EQ(bottom.y, 350);
  const Pixel top = Tilt(r.z, 0, 0);
  // The 350 rows shrink into the lowest quarter, so row 0 lands at 350 * 0.75 = 262.5. The top
  // edge also narrows to half its width around x 320: 0 goes to 160 and 640 to 480.
  EXPECT_DOUBLE_EQ(top.y, 262.5);
  EXPECT_DOUBLE_EQ(top.x, 160);
  EXPECT_DOUBLE_EQ(Tilt(r.z, 640, 0).x, 480);
  // Rows below 360 are held there, so 500 tilts to the same y as 360.
  EXPECT_DOUBLE_EQ(Tilt(r.z, 50, 500).y, Tilt(r.z, 50, 360).y);
}

TEST(Projection, RangeLimits) {
  MapRig r;
  r.z.maps.CurSlot = 0;
  struct Case {
    double range, scale, want;
  };
  // The upper limit is 8192 at a coarse scale, but the lower one depends on the scale of the map
  // in the current slot: 0.1 is raised to 0.125 at scale 261 and stands at 2400, where the floor
  // is 0.03125.
  for (const Case& c : {Case{16384, 10, 8192}, Case{0.1, 261, 0.125}, Case{0.1, 2400, 0.1}, Case{0.01, 2400, 0.03125},
                        Case{64, 10, 64}}) {
    r.z.set.ViewRange = c.range;
    r.z.maps.Slots[0].SlotScale = c.scale;
    ClampRange(r.z);
    EXPECT_EQ(r.z.set.ViewRange, c.want) << c.range << " at scale " << c.scale;
  }
}

TEST(RangeLegend, MilesOrKilometres) {
  // The number is right-aligned in four columns, so 8192 fills them and a fraction loses its
  // leading zero. Kilometres are not an exact conversion: 64 nautical miles are 118.5 km, and the
  // legend reads 120.
  for (const auto& [range, km, want] : {std::tuple{64.0, false, "Nmile  64"},
                                        {8192.0, false, "Nmile8192"},
                                        {0.5, false, "Nmile  .5"},
                                        {64.0, true, "KiloM 120"},
                                        {2.0, true, "KiloM   4"}}) {
    EXPECT_EQ(RangeLegendText(range, km), want) << range;
  }
}

TEST(RegionHint, ChoosesTheRegionalListOfTheCursor) {
  struct Case {
    double lat, lon;
    const char* region;
  };
  for (const Case& c :
       {Case{42.36, 71.06, "NEA"}, Case{40.7, 74.0, "EAS"}, Case{33.7, 84.4, "SE"}, Case{39.1, 84.5, "MID"},
        Case{39.7, 105, "CEN"}, Case{47.6, 122.3, "WES"}, Case{45, 106, "NW"}, Case{32.8, 96.8, "CEN"}}) {
    EXPECT_EQ(RegionFor(c.lat, c.lon), c.region) << c.lat << "," << c.lon;
  }
  test::Rig r;
  r.z.view.CursorLat = 42.36;
  r.z.view.CursorLon = 71.06;
  UpdateRegionHint(r.z);
  EXPECT_EQ(r.z.view.RegionHint, "Below 32mi, Consider M-C-C to .NEA");
  r.z.set.MapListName = "NEA";
  // Once the suggested list is the one in use, the hint is cleared.
  UpdateRegionHint(r.z);
  EXPECT_EQ(r.z.view.RegionHint, "");
  r.z.set.MapListName = "MYL";  // not one of the regional family
  UpdateRegionHint(r.z);
  EXPECT_EQ(r.z.view.RegionHint, "");
}

TEST(TrackRecentre, TheViewRunsAheadOfATrackedStation) {
  test::Rig r;
  View(r.z, 40, 75, 10);
  // At range 10 these come to about 0.26 degrees of longitude and 0.14 of latitude, the units in
  // which the steps below leave the view.
  const double hx = 10 / (r.z.view.CosLat * 50), hy = 10 * 0.7 / 50;
  EXPECT_FALSE(TrackRecentre(r.z, 40.01, 75.01));
  EXPECT_FALSE(TrackRecentre(r.z, 40, 76.5));          // a degree or more away: not followed
  ASSERT_TRUE(TrackRecentre(r.z, 40, 75 - 1.5 * hx));  // left the view to the east
  // The new centre lies 0.8 hx beyond the station in its direction of travel: 75 - 0.39 - 0.21 is
  // about 74.40.
  EXPECT_NEAR(r.z.set.ViewLon, 75 - 1.5 * hx + 0.8 * hx * -1, 1e-9);
  EXPECT_EQ(r.z.set.ViewLat, 40);
  // The first recentre moved the view, so it is put back before the northward case.
  View(r.z, 40, 75, 10);
  ASSERT_TRUE(TrackRecentre(r.z, 40 + 2 * hy, 75));
  EXPECT_NEAR(r.z.set.ViewLat, 40 + 2 * hy - 0.8 * hy * -1, 1e-9);
}

// Fills the list entries directly instead of loading a list. Both maps are centred on the view,
// and only their sizes, 2000 and 100, decide which one still holds it as the range grows.
struct DrawnRig : MapRig {
  DrawnRig() {
    files->content["MAPS\\BIG.MAP"] = MapFile(45, 80, 100, "LineFormat", {"6,!!!#(!", "-1,"});
    files->content["MAPS\\SMALL.MAP"] = MapFile(41, 76, 1000, "LineFormat", {"11,!!!#(!", "-1,"});
    Entry(1, "BIG", 40, 75, 2000);
    Entry(2, "SMALL", 40, 75, 100);
    z.set.ViewLat = 40;
    z.set.ViewLon = 75;
    z.set.ViewRange = 32;
    z.view.CursorLat = 40;
    z.view.CursorLon = 75;
  }
};

TEST(Redraw, DrawsTheChosenMapWithItsLegendAndCursor) {
  DrawnRig r;
  Redraw(r.z);
  EXPECT_EQ(r.z.view.MapIndex, 2);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Map);
  EXPECT_EQ(r.Row(1).substr(1, 9), "Nmile  32");
  EXPECT_EQ(r.Row(1).substr(60, 20), PadTo("SMALL.MAP", 20));
  EXPECT_EQ(r.Row(12).substr(39, 1), "*");  // the cursor at the centre
  EXPECT_EQ(r.Row(3).substr(1, 18), "4000.00N/07500.00W");
  EXPECT_EQ(r.z.maps.Slots[0].SlotUse, 1);
}

TEST(Redraw, ALockedMapStaysWhereverTheViewGoes) {
  DrawnRig r;
  Redraw(r.z);
  r.z.view.MapLock = r.z.maps.CurSlot;
  r.z.set.ViewLat = -30;  // far from both maps
  Redraw(r.z);
  EXPECT_EQ(r.z.view.MapIndex, 2);
  EXPECT_EQ(r.Row(1).substr(60, 9), "SMALL.MAP");
  r.z.view.MapLock = -1;
  Redraw(r.z);
  // With the lock lifted the choice is made again. The view is 70 degrees south of both maps, so
  // neither holds it and the first entry is the fallback.
  EXPECT_EQ(r.z.view.MapIndex, 1);
}

TEST(Redraw, RangeAboveTheLimitIsClampedAtTheNextDraw) {
  DrawnRig r;
  r.z.set.ViewRange = 8192;
  r.z.view.CursorLat = 41;
  r.z.view.LabelLevel = 100;
  // PgUp would double 8192 to 16384, but the limit brings it back to 8192, while the label level
  // still doubles.
  MapZoomKey(r.z, zoomkey::PgUp);
  EXPECT_EQ(r.z.set.ViewRange, 8192);
  EXPECT_EQ(r.z.view.LabelLevel, 200);
  EXPECT_EQ(r.z.set.ViewLat, 41);  // the view moved to the cursor
  EXPECT_EQ(r.z.view.CursorLat, 41);
}

TEST(MapKeys, ZoomFactorsAndCursorSteps) {
  for (const auto& [code, factor] : {std::pair{zoomkey::PgUp, 2.0},
                                     {zoomkey::PgDn, 0.5},
                                     {zoomkey::CtrlPgUp, 8.0},
                                     {zoomkey::Eighth, 0.125},
                                     {zoomkey::CtrlPgDn, 0.125},
                                     {zoomkey::Home, 1.0},
                                     {72, 1.0}}) {
    // A new rig for each code, because zooms multiply and would build on one another. Code 72 is
    // no zoom key and leaves both values as they were.
    DrawnRig r;
    r.z.view.LabelLevel = 16;
    MapZoomKey(r.z, code);
    EXPECT_EQ(r.z.set.ViewRange, 32 * factor) << code;
    EXPECT_EQ(r.z.view.LabelLevel, 16 * factor) << code;
  }
  test::Rig r;
  View(r.z, 40, 75, 10);
  MoveMapCursor(r.z, 5, -5);  // right and up
  // Both axes divide by the vertical scale, so a step in longitude is not widened by the cosine of
  // the latitude.
  EXPECT_NEAR(r.z.view.CursorLon, -5 / r.z.view.VPixPerDeg, 1e-12);
  EXPECT_NEAR(r.z.view.CursorLat, 5 / r.z.view.VPixPerDeg, 1e-12);
}

TEST(Mouse, ZoomBarAndClicks) {
  DrawnRig r;
  Redraw(r.z);
  PointerState p{400, 100, false, false};
  MouseOnMap(r.z, p);
  EXPECT_NEAR(r.z.view.CursorLon, LonOfX(r.z, 400), 1e-9);
  p.right = true;
  MouseOnMap(r.z, p);
  EXPECT_EQ(r.Row(13).substr(25, 29), "ZOOM .1 .2 .5  1  2  4  8  16");
  // The button is let go and the pointer polled again before the next press, here and below.
  p.right = false;
  MouseOnMap(r.z, p);
  const double lat = r.z.view.CursorLat;
  p.x = 264;  // ".2"
  p.left = true;
  EXPECT_EQ(MouseOnMap(r.z, p), "c");
  // The entry shown as .2 stands for a quarter: 32 becomes 8.
  EXPECT_EQ(r.z.set.ViewRange, 8);
  EXPECT_NEAR(r.z.set.ViewLat, lat, 1e-9);  // the remembered cursor, not the click
  p.left = false;
  MouseOnMap(r.z, p);
  p.left = true;
  MouseOnMap(r.z, p);
  // With the zoom bar gone, a left click at the same spot acts as Enter.
  EXPECT_EQ(r.z.ui.KeyText, "\r");
  p = {50, 20, false, false};
  MouseOnMap(r.z, p);
  p.left = true;
  MouseOnMap(r.z, p);
  EXPECT_EQ(r.z.ui.KeyText, "P");
}

TEST(QthPrompt, ShownWhileTheOwnPositionIsUnknown) {
  DrawnRig r;
  r.z.view.AskForQTH = true;
  // Set by hand, because DrawnRig reads no list that could set it.
  r.z.maps.ListIsDefault = true;
  Redraw(r.z);
  EXPECT_EQ(r.Row(3).substr(51, 28), "Move cursor to your QTH with");
  EXPECT_EQ(r.Row(19).substr(64, 15), "Use F1 for HELP");
  EXPECT_EQ(r.Row(20).substr(2, 17), "Using MAPLIST.USA");
  EXPECT_EQ(r.Row(21).substr(2, 17), "use MCC to change");
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

TEST(DrawCursor, MarksOnlyTheMapPageAndMovesTheMark) {
  test::Rig r;
  r.z.set.ViewLat = 40;
  r.z.set.ViewLon = 75;
  r.z.set.ViewRange = 32;
  ViewScales(r.z);
  r.z.view.CursorLat = 40;
  r.z.view.CursorLon = 75;
  r.z.ui.ScreenPage = Page::Positions;
  DrawCursor(r.z);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(12)), "");
  r.z.ui.ScreenPage = Page::Map;
  DrawCursor(r.z);
  EXPECT_EQ(r.z.io.screen().RowText(12).substr(39, 1), "*");
  // One degree is 60 miles, nearly twice the range of 32.
  r.z.view.CursorLat = 39;  // far below the screen: no mark, and the old one is gone
  DrawCursor(r.z);
  EXPECT_EQ(r.z.io.screen().RowText(12).substr(39, 1), " ");
  EXPECT_FALSE(r.z.view.CursorPixelValid);
}

}  // namespace
}  // namespace zorp
