// The METAR and TAF import.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "sensors/wx_metar.h"
#include "test_rig.h"

namespace zorp {
namespace {

using test::Rig;

// Row 2 has the symbol W at column 37, which makes it a reporting point that a report for KSEA can
// update. Row 1 has another symbol and serves to show that other rows are left alone.
struct MetarRig {
  MetarRig() {
    z.stn.StnCount = 2;
    z.stn.Line(1) = PadTo("W1AW      @221430z4140.00N/07240.00W-", 80);
    z.stn.Line(2) = PadTo("SEA       @010000z4727.00N/12218.00WWSeattle", 80);
  }
  Rig r;
  Zorp& z = r.z;
};

TEST(MetarWeather, Groups) {
  struct Case {
    std::string line, expected;
  };
  // Temperatures turn from Celsius to Fahrenheit, with M as minus: 15/10 gives t059d050 and
  // M05/M10 gives t023d014. SLP holds the last three digits of the pressure in tenths, so 132
  // means 1013.2 and becomes b0132, while 998 means 999.8 and becomes b9998. Without SLP there is
  // no b field, even when an A group is given.
  const Case cases[] = {
      {"METAR KSEA 221453Z 27015KT 10SM FEW020 15/10 A3012 RMK AO2 SLP132 T01500100", "270/009t059d050b0132/METAR"},
      {"METAR KSEA 221453Z 27015KT 10SM FEW020 M05/M10 A3012", "270/009t023d014/METAR"},
      {"SPECI KSEA 221453Z", "no windt...d.../SPECI"},
      {"METAR KSEA 221453Z 27015KT 10SM FEW020 15/10 A2990 RMK SLP998", "270/009t059d050b9998/METAR"},
  };
  for (const Case& c : cases) {
    int kt = 0;
    EXPECT_EQ(MetarWeather(c.line, kt), c.expected) << c.line;
  }
}

TEST(ImportMetar, UpdatesMatchedRowsAndCounts) {
  MetarRig m;
  const std::string text =
      "header line\r\n"
      "METAR KSEA 221453Z 27015KT 10SM FEW020 15/10 A3012 RMK AO2 SLP132 T01500100\r\n"
      "METAR KPDX 221453Z 18005KT 10SM CLR 10/05 A3000\r\n"
      "TAF AMD KSEA 221130Z 2212/2312 27010KT P6SM SCT030\r\n";
  const MetarCounts c = ImportMetar(m.z, text);
  // KSEA matches the row SEA without its K. KPDX has no row, so its report is not counted.
  EXPECT_EQ(c.metars, 1);
  EXPECT_EQ(c.tafs, 1);
  const std::string& row = m.z.stn.Line(2);
  EXPECT_EQ(Left(row, 9), "SEA      ");
  EXPECT_EQ(Mid(row, 19, 18), "4727.00N/12218.00W");
  // The forecast came last and replaced the observation.
  EXPECT_EQ(Mid(row, 12, 7), "221130Z");
  EXPECT_EQ(At(row, 37), 'W');
  // The W1AW row is untouched.
  EXPECT_EQ(RTrim(m.z.stn.Line(1)), "W1AW      @221430z4140.00N/07240.00W-");
  // Both reports were for SEA, yet they share one beacon entry. The list is read from index 1.
  ASSERT_EQ(m.z.stn.BeaconCount, 1);
  EXPECT_EQ(Left(m.z.stn.BeaconList[1], 9), "SEA      ");
}

TEST(ImportMetar, ObservationText) {
  MetarRig m;
  ImportMetar(m.z, "METAR KSEA 221453Z 27015KT 10SM FEW020 15/10 A3012 RMK AO2 SLP132 T01500100\n");
  const std::string& row = m.z.stn.Line(2);
  EXPECT_EQ(Mid(row, 12, 7), "221453Z");
  EXPECT_EQ(RTrim(Mid(row, 38)), "270/009t059d050b0132/METAR");
  EXPECT_EQ(Mid(m.z.stn.BeaconList[1], 18, 11), "10SM FEW020");
}

// A "KT" at position 31 or later gives no wind, but the beacon text still starts 3 characters
// after it: a forecast's "AMD" taken out leaves its wind group there.
TEST(ImportMetar, BeaconTextFollowsALateKt) {
  // With AMD removed, the forecast's KT stands at position 33, and in the AUTO COR line it stands
  // at 34; both are too late for a wind. In the last line it stands at 25, so the wind is read.
  // The text after the slash is the line's first five characters, hence TAF K.
  const struct {
    const char* line;
    const char* weather;  // from column 38 of the row
    const char* beacon;   // from column 18 of the beacon entry
  } cases[] = {
      {"TAF AMD KSEA 221130Z 2212/2312 27010KT P6SM SCT030", "no windt...d.../TAF K", "P6SM SCT030"},
      {"METAR KSEA 221453Z AUTO COR 27015KT 10SM 15/10", "no windt059d050/METAR", "10SM 15/10"},
      {"METAR KSEA 221453Z 27015KT 10SM 15/10", "270/009t059d050/METAR", "10SM 15/10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new rig for each line keeps the beacon count at 1 and the row free of the previous report.
    MetarRig m;
    ImportMetar(m.z, std::string(c.line) + "\n");
    EXPECT_EQ(RTrim(Mid(m.z.stn.Line(2), 38)), c.weather);
    ASSERT_EQ(m.z.stn.BeaconCount, 1);
    const std::string beacon = c.beacon;
    EXPECT_EQ(Mid(m.z.stn.BeaconList[1], 18, static_cast<int>(beacon.size())), beacon);
  }
}

TEST(ImportMetar, NoReportingPointsNoCounts) {
  Rig r;
  r.z.stn.StnCount = 1;
  // The name would match, but the symbol at column 37 is a dash instead of W, so neither report is
  // taken.
  r.z.stn.Line(1) = PadTo("SEA       @010000z4727.00N/12218.00W-", 80);
  const MetarCounts c = ImportMetar(r.z, "METAR KSEA 221453Z 27015KT\nTAF KSEA 221130Z\n");
  EXPECT_EQ(c.metars + c.tafs, 0);
}

}  // namespace
}  // namespace zorp
