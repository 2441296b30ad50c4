/*
 * Checks how a map file's text becomes numbered point and label records, and which cache slot ends
 * up holding them. Apart from the direct decoding check, a test puts map text into in-memory
 * files, enters the map in the list, selects it through MapIndex and calls EnsureMapLoaded, in
 * that order. The result is then read from the slot that CurSlot names. Records count from 1, and
 * a polyline opens with a marker record whose x is 0 and whose y is the feature code.
 */
#include "maps/map_files.h"

#include <gtest/gtest.h>

#include "maps/map_fixture.h"

namespace zorp {
namespace {

using test::MapFile;
using test::MapRig;

TEST(PointCode, SplitsTheLowBitsOfXAndYIntoTheThirdCharacter) {
  // a1 = '!' (33), a2 = '{' (123), a3 = '&' (38): h = 1, l = 3 -> x = 6 * 16 + 1, y = 96 * 8 + 3.
  const MapPoint p = PointCode("!{&", 1);
  EXPECT_EQ(p.x, 97);
  EXPECT_EQ(p.y, 771);
  // 771 * 4 / 7 is 440.57, so cutting off the fraction instead of rounding would give 440.
  EXPECT_EQ(PointCode("!{&", 4.0 / 7).y, 441);  // scaled to the 200-line display, rounded
}

// Holds one map under a fixed name. A map still in a slot is not read from its file again, so
// different file text needs a fresh Loaded.
struct Loaded {
  MapRig r;
  const MapSlot& slot() { return r.z.maps.Slots[static_cast<size_t>(r.z.maps.CurSlot)]; }
  void Load(const std::string& file) {
    r.files->content["MAPS\\T.MAP"] = file;
    r.Entry(1, "T", 40, 75, 100);
    r.z.view.MapIndex = 1;
    EnsureMapLoaded(r.z);
  }
};

TEST(MapLoad, PlainFormatEndsVectorsAtMinusOneThenReadsLabels) {
  Loaded l;
  // "0, 0" and the "4" after it make one record, (0, 4). "0, -1" ends the vectors, yet its "3" is
  // still stored as the closing marker, which makes four records with the two points.
  l.Load(MapFile(
      41, 76, 100, "plain",
      {"0, 0", "4", "10, 20.4", "11, 21.6", "0, -1", "3", "Town, 40.5, 75.5, 16", "\"Quoted\", 40.1, 75.1, 8"}));
  const MapSlot& s = l.slot();
  EXPECT_EQ(s.SlotFile, "T.MAP");
  EXPECT_FLOAT_EQ(s.SlotLat, 41);
  EXPECT_FLOAT_EQ(s.SlotScale, 100);
  ASSERT_EQ(s.SlotPoints, 4);
  EXPECT_EQ(s.PtX[1], 0);
  EXPECT_EQ(s.PtY[1], 4);
  EXPECT_EQ(s.PtX[2], 10);
  // Fractions round to the nearest unit: 20.4 becomes 20 and 21.6 becomes 22.
  EXPECT_EQ(s.PtY[2], 20);
  EXPECT_EQ(s.PtY[3], 22);
  EXPECT_EQ(s.PtX[4], 0);
  EXPECT_EQ(s.PtY[4], 3);
  ASSERT_EQ(s.SlotLabels, 2);
  EXPECT_EQ(s.LblText[1], PadTo("Town", 12));
  EXPECT_FLOAT_EQ(s.LblRange[1], 16);
  EXPECT_EQ(s.LblText[2], PadTo("Quoted", 12));
  EXPECT_EQ(RTrim(l.r.Row(25)), "***  LOADING (T)  INTO RAM.  FORMAT is plain");
  EXPECT_TRUE(l.r.z.maps.MapsFound);
}

TEST(MapLoad, CompressedAndLineFormatDecodeThreeCharacterPoints) {
  {
    Loaded l;
    l.Load(MapFile(41, 76, 100, "Compressed", {" 0,0", "11", "!{&", "0,0", " 0,-1", "0", "Town,40,75,4"}));
    const MapSlot& s = l.slot();
    ASSERT_EQ(s.SlotPoints, 4);  // "0,0" without its blank is an ordinary point code
    EXPECT_EQ(s.PtY[1], 11);
    EXPECT_EQ(s.PtX[2], 97);
    EXPECT_EQ(s.PtX[3], PointCode("0,0", 1).x);
    EXPECT_EQ(s.SlotLabels, 1);
  }
  Loaded l;
  // The cut last group "!z" of the second line holds no whole point.
  l.Load(MapFile(41, 76, 100, "LineFormat", {"11,!{&!{4", "6,!{)!z", "-1,", "Town,40,75,4"}));
  const MapSlot& s = l.slot();
  // Two markers and three whole points; unlike the closing pair of the other formats, "-1," leaves
  // no record.
  ASSERT_EQ(s.SlotPoints, 5);
  EXPECT_EQ(s.PtX[1], 0);
  EXPECT_EQ(s.PtY[1], 11);
  EXPECT_EQ(s.PtX[2], 97);
  EXPECT_EQ(s.PtY[4], 6);
  EXPECT_EQ(s.SlotLabels, 1);
}

TEST(MapLoad, StoresStopAtTheirLimitsAndSaySo) {
  // 300 polylines of 41 records each overrun the point store.
  std::string line = "11,";
  // Forty points and their marker make 41 records a line, 12300 in all. The 12000th falls inside
  // the 293rd line, so the store fills in the middle of a polyline.
  for (int i = 0; i < 40; ++i) line += "!{&";
  std::vector<std::string> body(300, line);
  body.push_back("-1,");
  {
    Loaded l;
    l.Load(MapFile(41, 76, 100, "LineFormat", body));
    EXPECT_EQ(l.slot().SlotPoints, SlotPointCapacity);
    EXPECT_EQ(RTrim(l.r.Row(25)), " Map has more than 12000 points: the rest is not drawn.");
    ASSERT_FALSE(l.slot().Polylines.empty());
    EXPECT_EQ(l.slot().Polylines.back().Last, SlotPointCapacity);  // the cut polyline ends where the store does
  }
  // Shortening to two lines also drops the "-1,", which must go back in before the labels. The 82
  // records now fit, so only the label limit is reached.
  body.resize(2);
  body.push_back("-1,");
  for (int i = 0; i < 210; ++i) body.push_back("L" + std::to_string(i) + ",40,75,4");
  Loaded l;
  l.Load(MapFile(41, 76, 100, "LineFormat", body));
  EXPECT_EQ(l.slot().SlotPoints, 82);
  EXPECT_EQ(l.slot().SlotLabels, SlotLabelCapacity);
  EXPECT_EQ(RTrim(l.r.Row(25)), " Map has more than 199 labels: the rest are not shown.");
}

TEST(MapLoad, TruncatedAndGarbageFilesLoadWhatTheyHold) {
  for (const std::string& file :
       {std::string("41, lat\r\n7"), MapFile(41, 76, 0, "LineFormat", {"x", "\x01\x02", ","}),
        MapFile(41, 76, 100, "plain", {"0, 0"}), MapFile(1, 1, 1, "Compressed", {"ab", "\xff\xff\xff"})}) {
    Loaded l;
    l.Load(file);
    // Only an upper bound, since the files break off at different places: in the header, in the
    // body or right after an opening marker.
    EXPECT_LE(l.slot().SlotPoints, 2);
  }
}

TEST(MapCache, ThreeSlotsFillThenTheLeastUsedIsEvicted) {
  MapRig r;
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "M" + std::to_string(i);
    r.files->content["MAPS\\" + name + ".MAP"] = MapFile(40, 75, 100, "LineFormat", {"-1,"});
    r.Entry(i, name, 40, 75, 100);
  }
  MapsState& m = r.z.maps;
  for (int i = 1; i <= 3; ++i) {
    r.z.view.MapIndex = i;
    EnsureMapLoaded(r.z);
    EXPECT_EQ(m.CurSlot, i - 1);
  }
  // Uneven counts set by hand make slot 1 the one to evict, though slot 0 was filled first.
  m.Slots[0].SlotUse = 3;
  m.Slots[1].SlotUse = 1;
  m.Slots[2].SlotUse = 2;
  r.z.view.MapIndex = 1;  // still held: no file access
  EnsureMapLoaded(r.z);
  EXPECT_EQ(m.CurSlot, 0);
  EXPECT_EQ(r.Opened("MAPS\\M1.MAP"), 1);
  r.z.view.MapIndex = 4;
  EnsureMapLoaded(r.z);
  EXPECT_EQ(m.CurSlot, 1);  // the least used
  EXPECT_EQ(m.Slots[1].SlotFile, "M4.MAP");
  // Eviction starts the counts afresh in all slots, so a map much used earlier gets no lasting
  // advantage.
  for (const MapSlot& s : m.Slots) EXPECT_EQ(s.SlotUse, 1);
  EXPECT_EQ(m.NextSlot, 2);
}

TEST(MapCache, ANewSlotResetsTheLabelLevelUnlessBordersAreShown) {
  MapRig r;
  for (const char* name : {"A", "B", "C"}) {
    r.files->content["MAPS\\" + std::string(name) + ".MAP"] = MapFile(40, 75, 100, "LineFormat", {"-1,"});
  }
  r.Entry(1, "A", 40, 75, 100);
  r.Entry(2, "B", 40, 75, 100);
  r.Entry(3, "C", 40, 75, 100);
  r.z.set.ViewRange = 32;
  r.z.view.MapIndex = 1;
  EnsureMapLoaded(r.z);
  // A level other than the view range of 32 makes a reset visible.
  r.z.view.LabelLevel = 4;
  r.z.view.MapIndex = 2;
  EnsureMapLoaded(r.z);
  EXPECT_EQ(r.z.view.LabelLevel, 32);
  r.z.view.LabelLevel = 4;
  EnsureMapLoaded(r.z);  // the same slot
  EXPECT_EQ(r.z.view.LabelLevel, 4);
  r.z.maps.BordersDisplay = true;
  r.z.view.MapIndex = 3;
  EnsureMapLoaded(r.z);
  EXPECT_EQ(r.z.view.LabelLevel, 4);
}

TEST(MapCache, AMissingMapShowsSlotZeroButNoMapsAtAllEndsTheProgram) {
  MapRig r;
  r.files->content["MAPS\\A.MAP"] = MapFile(40, 75, 100, "LineFormat", {"-1,"});
  r.Entry(1, "A", 40, 75, 100);
  r.Entry(2, "GONE", 40, 75, 100);
  r.z.view.MapIndex = 2;
  // Must come before A is loaded: the missing file ends the program only while no map has ever
  // been found.
  EXPECT_THROW(EnsureMapLoaded(r.z), ProgramEnd);
  r.z.view.MapIndex = 1;
  EnsureMapLoaded(r.z);
  r.z.view.MapIndex = 2;
  r.z.ui.FileName = "BACKUP.BK";  // a file command under way when the redraw came
  EnsureMapLoaded(r.z);           // maps were found once: the map stays as it is
  EXPECT_EQ(r.z.maps.CurSlot, 0);
  EXPECT_EQ(r.z.ui.FileName, "BACKUP.BK");
}

}  // namespace
}  // namespace zorp
