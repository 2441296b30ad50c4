// Direction finding: unit readings, typed bearings, the PHG/DFS field and fade points.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "sensors/df_report.h"
#include "sensors/direction_finding.h"
#include "sensors/fade_point.h"
#include "test_rig.h"

namespace zorp {
namespace {

using test::Rig;

// Columns count from 1: the call fills 1 to 9, the mark is at 11, the time at 12 to 18, the
// latitude at 19, the longitude at 28, the symbol at 37 and the free text from 38.
constexpr const char* Own = "NOCALL-7  @221930z4230.00N/07130.00W-Test";

// Each port name maps to channel 2, so input put on channel(2) is what the unit on Port2 delivers.
// Member z refers into r, so r has to be declared first.
struct DfRig {
  DfRig() {
    r.platform.channelOf = [](std::string_view) { return 2; };
    r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 4800);
    r.z.stn.Line(0) = PadTo(Own, 80);
    r.z.set.ViewRange = 200;
  }
  Rig r;
  Zorp& z = r.z;
};

// Four equal samples average to 090, which lands in the bearing field at column 45. The middle
// digit of 178 is the range digit, 7 for a view range of 200, and the symbol at column 37 changes
// to a backslash.
TEST(ReadDfUnit, DopplerLinesAreAveraged) {
  DfRig d;
  d.z.set.DfDevice = 99;
  d.z.set.SensorRefreshPeriod = 10;
  d.r.platform.channel(2).input = "%090\r\n%090\r\n%090\r\n%090\r\n";
  std::string line = d.z.stn.Line(0);
  ReadDfUnit(d.z, line, 0, 2);
  EXPECT_EQ(At(line, 37), '\\');
  EXPECT_EQ(RTrim(Mid(line, 45)), "/090/178/DSInc DF");
}

TEST(ReadDfUnit, QdfLettersAndRejects) {
  DfRig d;
  d.z.set.DfDevice = -1;
  d.z.set.SensorRefreshPeriod = 1;
  d.r.platform.channel(2).input = "@@@@";
  std::string line = d.z.stn.Line(0);
  ReadDfUnit(d.z, line, 0, 2);
  // The average of due-north samples lands just below 360 and is reported as 001.
  EXPECT_EQ(RTrim(Mid(line, 45)), "/001/478/QDF77 DF");

  // Characters outside both letter ranges are no samples: the line keeps its last report.
  const std::string before = line;
  d.r.platform.channel(2).input = "xyz!12";
  ReadDfUnit(d.z, line, 0, 2);
  EXPECT_EQ(line, before);
}

// D stands for 90 degrees off the bow: 300 + 90 = 390, and 390 - 360 gives 030. An elapsed time
// above DevicePeriod pulls PosDue from 5000 seconds ahead back to the present.
TEST(ReadDfUnit, OwnHeadingTurnsUnitBearingsAndElapsedTriggersReport) {
  DfRig d;
  d.z.set.DfDevice = -1;
  d.z.gps.OwnHeading = 300;
  d.z.sched.PosDue = d.z.io.clock().Timer() + 5000;
  d.r.platform.channel(2).input = "DDDD";  // 90 degrees relative
  std::string line = d.z.stn.Line(0);
  ReadDfUnit(d.z, line, d.z.set.DevicePeriod + 1, 2);
  EXPECT_EQ(Mid(line, 46, 3), "030");
  EXPECT_NEAR(d.z.sched.PosDue, d.z.io.clock().Timer(), 0.01);
}

// M adds the variation and R adds the own heading, both wrapped to 0 to 359: 45 - 10 = 35, 5 - 10
// = -5 becomes 355, and 45 + 350 = 395 becomes 035. With a heading of 0, a relative bearing comes
// out as 000.
TEST(NormalizeBearing, TrueMagneticRelative) {
  DfRig d;
  d.z.set.MagVariation = -10;
  d.z.gps.OwnHeading = 350;
  EXPECT_EQ(NormalizeBearing(d.z, "045M"), "035");
  EXPECT_EQ(NormalizeBearing(d.z, "045R"), "035");
  EXPECT_EQ(NormalizeBearing(d.z, "045"), "045");
  EXPECT_EQ(NormalizeBearing(d.z, "005M"), "355");
  d.z.gps.OwnHeading = 0;
  EXPECT_EQ(NormalizeBearing(d.z, "045R"), "000");
}

// The exponent is cut, not rounded: 200 lies between 128 (2 to the 7th) and 256, nearer the
// latter, and gives 7. A range of 0 has no logarithm and gives 0.
TEST(RangeDigit, MapRangeAsPowerOfTwo) {
  DfRig d;
  EXPECT_EQ(RangeDigit(d.z), '7');
  d.z.set.ViewRange = 0;
  EXPECT_EQ(RangeDigit(d.z), '0');
}

// The bearing ends with Enter but the quality digit is a single key, so 120 and 6 become /120/976,
// with the range digit 7 between. TypedBearingTime must be set here, since CancelStaleBeamHeading
// measures the age from it.
TEST(EnterDfReport, TypedBearingAndOmniReport) {
  DfRig d;
  std::string line = d.z.stn.Line(0);
  d.r.Keys("120\r6");
  EnterDfReport(d.z, line);
  EXPECT_EQ(RTrim(Mid(line, 45)), "/120/976/DFreport");
  EXPECT_EQ(d.z.sched.PosPeriod, 5);
  EXPECT_NE(d.z.df.TypedBearingTime, 0);

  // 0 is an omnidirectional signal report.
  std::string omni = d.z.stn.Line(0);
  // Only the first of the four answers is given; the empty ones take the defaults 1, 3 and 0,
  // hence DFS5130. The bearing field after it is left blank.
  d.r.Keys("0\r5\r\r\r\r");
  EnterDfReport(d.z, omni);
  EXPECT_EQ(Mid(omni, 38, 16), "DFS5130/       /");

  // An empty answer changes nothing.
  std::string same = d.z.stn.Line(0);
  d.r.Keys("\r");
  EnterDfReport(d.z, same);
  EXPECT_EQ(same, d.z.stn.Line(0));
}

TEST(EncodePhgDfs, CodesAndPlacement) {
  DfRig d;
  std::string line = PadTo("NOCALL-7  @221930z4230.00N/07130.00W>090/045Mobile", 80);
  // 50 watts codes as its square root, 7; a height of 100 as the power of two in 100 / 10, 3; the
  // gain 6 as itself; and 90 degrees as 90 / 45 = 2.
  d.r.Keys("50\r100\r6\r90\r");
  EncodePhgDfs(d.z, line, true);
  // The course/speed field moves behind the new field.
  EXPECT_EQ(RTrim(Mid(line, 38)), "PHG7362/090/045Mobile");

  // A second PHG replaces the first where it stands.
  d.r.Keys("\r\r\r\r");
  EncodePhgDfs(d.z, line, true);
  EXPECT_EQ(RTrim(Mid(line, 38)), "PHG3130/090/045Mobile");

  // Limits: 1000 W is code 9; no positive height is 0; a gain below 1 is 0.
  d.r.Keys("1000\r-5\r0\r400\r");
  EncodePhgDfs(d.z, line, true);
  EXPECT_EQ(Mid(line, 38, 8), "PHG9009/");
}

TEST(CancelStaleBeamHeading, TypedBearingExpires) {
  DfRig d;
  std::string& own = d.z.stn.Line(0);
  d.r.Keys("120\r6");
  EnterDfReport(d.z, own);
  CancelStaleBeamHeading(d.z);
  EXPECT_EQ(Mid(own, 53, 9), "/DFreport");
  // 7201 seconds is one past the two-hour limit. The call before this one, with a fresh time, left
  // the report alone.
  d.z.df.TypedBearingTime -= 7201;
  CancelStaleBeamHeading(d.z);
  EXPECT_EQ(RTrim(Mid(own, 45)), "/Beam heading canceled after 2 hours");
  EXPECT_EQ(d.z.df.TypedBearingTime, 0);
}

// Answering N or just Enter stays in the configuration and counts up from A1 to A2; Y moves to the
// next letter and restarts the number at 1.
TEST(MarkFadePoint, NamesFollowConfigurations) {
  DfRig d;
  d.z.stn.ZuluStamp = "221930z";
  const std::string position = "4230.00N/07130.00W";
  d.r.Keys("N\r");
  const std::string first = MarkFadePoint(d.z, position);
  EXPECT_EQ(Left(first, 9), "(CAL)A1  ");
  EXPECT_EQ(RTrim(Mid(first, 10)), " +221930z4230.00N/07130.00W/Fade point");
  d.r.Keys("\r");
  EXPECT_EQ(Left(MarkFadePoint(d.z, position), 9), "(CAL)A2  ");
  d.r.Keys("Y\r");
  EXPECT_EQ(Left(MarkFadePoint(d.z, position), 9), "(CAL)B1  ");
}

TEST(BuildDfReport, MovingStationLeavesPlotObject) {
  DfRig d;
  d.z.set.GpsSource = 1;
  std::string line = PadTo("NOCALL-7  @221930z4230.00N/07130.00W>090/045", 80);
  // The arguments 3 and 7 are the outer digits of 377, with the range digit between them. The
  // report goes into a new object row marked by an asterisk at column 11, and its speed is 000
  // because the plotted point stays where the bearing was taken.
  BuildDfReport(d.z, 200, 3, 7, "/DFjr", line);
  ASSERT_EQ(d.z.stn.StnCount, 1);
  const std::string& obj = d.z.stn.Line(1);
  EXPECT_EQ(Left(obj, 9), "CAL1     ");
  EXPECT_EQ(At(obj, 11), '*');
  EXPECT_EQ(Mid(obj, 42, 3), "000");
  EXPECT_EQ(Mid(obj, 45, 8), "/200/377");
}

}  // namespace
}  // namespace zorp
