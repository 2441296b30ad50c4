// The shipped reference tables, read by the program's own readers from the data tree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "maps/map_view.h"
#include "maps/overlays.h"
#include "platform/linux_files.h"
#include "test_rig.h"

namespace zorp {
namespace {

const std::string kData = std::string(ZORP_TEST_DIR) + "/../data";

// Creating a directory that already exists is no error, so repeated runs share this one.
std::string Home() {
  const auto dir = std::filesystem::temp_directory_path() / "zorp-shipped-tables-test";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Replaces the rig's file system with the real one, reading the shipped data tree, and sets a view
// around 38.63 north, 90.3 west; west longitudes are positive here.
struct TablesRig : test::Rig {
  TablesRig() : test::Rig(test::TestStart(), std::make_unique<LinuxFiles>(Home(), std::vector<std::string>{kData})) {
    z.set.ViewLat = 38.63;
    z.set.ViewLon = 90.3;
    z.set.ViewRange = 32;
    // 57.296 is the number of degrees in a radian, so this is the cosine of ViewLat, about 0.78.
    // Change both together.
    z.view.CosLat = std::cos(38.63 / 57.296);
    ViewScales(z);
  }
};

TEST(ShippedTables, MileMarkersOfEachStateFindTheirPlace) {
  struct Case {
    const char* keys;
    bool shown, ns;
    double at;
  };
  // Positions are interpolated along a segment: mile 200 lies 25 of the 34 miles from 175 to 209,
  // so 38.22 + 25 * 0.40 / 34 is about 38.514. With ns true the position is a latitude, otherwise
  // a longitude.
  const Case cases[] = {
      {"55mo\r200\r", true, true, 38.22 + 25 * 0.40 / 34},  // between Festus (175) and the bridge (209)
      {"55IL\r295\r", true, true, 41.87},
      {"70IL\r92\r", true, false, 88.54},  // Effingham, the end of a segment
      {"64MO\r40\r", true, false, 90.18},
      {"44MO\r1\r", true, false, 94.62 - 1 * 0.12 / 8},
      {"70MO\r0\r", false, false, 0},  // no segment begins below mile 0
      {"I95\r10\r", false, false, 0},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so a marker found by one cannot pass for the result of the next.
    TablesRig r;
    r.Keys(c.keys);
    MileMarkerFinder(r.z);
    EXPECT_EQ(r.z.trap.FileMissing, 0) << c.keys;
    EXPECT_EQ(r.z.maps.MileMarkShown, c.shown) << c.keys;
    if (!c.shown) continue;
    EXPECT_EQ(r.z.maps.MileMarkNS, c.ns) << c.keys;
    EXPECT_NEAR(r.z.maps.MileMark, c.at, 1e-6) << c.keys;
  }
}

TEST(ShippedTables, EveryCallAreaRecordReadsUpToTheEnd) {
  LinuxFiles files(Home(), {kData});
  auto in = files.Open("SYSTEM\\DXcalls.dat", TextFile::Mode::Input);
  int records = 0;
  bool ended = false;
  while (!in->Eof() && !ended) {
    const std::string label = in->InputItem();
    // Checked before each number, so a record cut short fails with its label. Nothing is checked
    // after the longitude, because the last record may end the file.
    ASSERT_FALSE(in->Eof()) << label;
    const double lat = Val(in->InputItem());
    ASSERT_FALSE(in->Eof()) << label;
    const double lon = Val(in->InputItem());
    ended = label == "END";
    if (ended) break;
    ++records;
    EXPECT_TRUE(!label.empty() && label.size() <= 4 && label.find(' ') == std::string::npos) << label;
    EXPECT_TRUE(std::abs(lat) <= 90 && std::abs(lon) <= 180 && (lat != 0 || lon != 0)) << label;
  }
  // Running out of data without an END record also leaves the loop, and only this tells the two
  // apart.
  EXPECT_TRUE(ended);
  EXPECT_GT(records, 200);
}

}  // namespace
}  // namespace zorp
