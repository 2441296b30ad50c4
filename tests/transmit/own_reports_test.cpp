/*
 * Checks what the station sends about itself: position, status, objects and meteor-scatter bursts,
 * along with the compressed position form. The sending tests edit the own row, an object row or
 * the beacon list, set the switches, call the sender and compare the recorded output. The
 * compressed form is checked by decoding it again, which holds encoder and decoder to each other.
 * Output piles up in a rig until Forget, so an expected list also covers the earlier calls of the
 * same test.
 */
#include "transmit/own_reports.h"

#include <gtest/gtest.h>

#include <cmath>

#include "decode/positions.h"
#include "transmit/schedule.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

// What the receiving side makes of a compressed report: the station line it decodes.
std::string DecodeOwnCompressed(Zorp& z, const std::string& row) {
  // The header takes 14 characters and the stamp with its type character 8, so the compressed text
  // starts at column 23. The decoder rewrites the line in place, and the 18 blanks put in front of
  // the result move the position back to column 19, where the row functions look for it.
  std::string line = "N0CALL>ZRP830:@221430z" + CompressedForm(row);
  EXPECT_TRUE(DecodeCompressed(z, line, 14 + 7)) << line;
  return Line80(std::string(18, ' ') + Mid(line, 23));
}

// A course of -1 marks a row without course and speed; its comment is then expected right behind
// the symbol.
struct RoundTrip {
  const char* row;  // columns 19 onward
  double course, speed;
};

TEST(CompressedForm, DecodesBackToThePositionCourseAndSpeed) {
  // The compressed course is coarser than the three digits it comes from: 359 is expected back as
  // 356 and 001 as 0. The tolerance of 2 lets 090 return as 88 or 92.
  const RoundTrip cases[] = {
      {"4230.00N/07130.00W-Home", -1, -1},
      {"3351.20S/15112.50E>090/045/Mobile", 90, 45},
      {"0000.01N\\00000.01W#", -1, -1},
      {"8959.99N/17959.99E>001/001/x", 0, 1},
      {"4500.00N/09300.00W>359/999/fast", 356, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    test::Rig r;
    const std::string row = Line80(std::string(18, ' ') + c.row);
    const std::string back = DecodeOwnCompressed(r.z, row);
    // 0.0003 degrees is 0.018 minutes, so the position may move by less than two of the hundredths
    // a row can show.
    EXPECT_NEAR(RowLatitude(back), RowLatitude(row), 0.0003);
    EXPECT_NEAR(RowLongitude(back), RowLongitude(row), 0.0003);
    EXPECT_EQ(At(back, 27), At(row, 27));
    EXPECT_EQ(At(back, 37), At(row, 37));
    if (c.course < 0) {
      EXPECT_EQ(Mid(back, 38, 10), Mid(row, 38, 10));  // the comment follows the symbol
      continue;
    }
    EXPECT_EQ(At(back, 41), '/');
    EXPECT_NEAR(Val(Mid(back, 38, 3)), c.course, 2);
    // The speed is stored in steps that grow with its value, hence a relative tolerance plus 1 for
    // small speeds. For 999 it allows 60.94, so 939 still passes, while a four-digit speed cut to
    // three digits would read as 100 or so and fail.
    EXPECT_NEAR(Val(Mid(back, 42, 3)), c.speed, c.speed * 0.06 + 1);  // never wraps past 999
    EXPECT_EQ(Mid(back, 46, 4), Mid(row, 46, 4));
  }
}

TEST(CompressedForm, CarriesAPhgRangeAndNothingForAStandingStation) {
  test::Rig r;
  const std::string phg = Line80(std::string(18, ' ') + "4230.00N/07130.00W#PHG5130/Digi");
  EXPECT_NEAR(PhgRange(Mid(phg, 38, 7)), 7.95, 0.01);
  // 7.95 / 2 is 3.975, and the nearest whole power of 1.08 is 18, about 3.996. Character 33 + 18 =
  // 51 is '3'. Decoding gives 2 x 3.996 = 7.99, which is why the next check expects Rng0008 and
  // not the exact range.
  EXPECT_EQ(Mid(CompressedForm(phg), 10, 3), "#{3");  // range 7.95 / 2 as a power of 1.08
  EXPECT_EQ(Mid(DecodeOwnCompressed(r.z, phg), 38, 12), "Rng0008/Digi");
  const std::string parked = Line80(std::string(18, ' ') + "4230.00N/07130.00W>000/000/Parked");
  // Course 000 and speed 000 both become '!', character 33, which stands for zero in this coding.
  EXPECT_EQ(Mid(CompressedForm(parked), 10, 4), ">!!!");
  // Text that holds no PHG group still yields a range, the default of 10.
  EXPECT_EQ(PhgRange("comment"), 10);
}

// A station counts as fixed when no device reports for it, its comment shows no speed above zero
// and its symbol is not the weather one. The weather symbol '_' alone decides, since both weather
// rows differ in text and \"-Manual\" stays fixed.
TEST(OwnPosition, FixedOrReportedByADevice) {
  struct Case {
    const char* name;
    const char* comment;
    double gpsDevice;
    bool gpsOff;
    bool fixed;
  };
  const Case cases[] = {
      {"no comment", "-Home", 0, false, true},
      {"speed 0", ">090/000/Parked", 0, false, true},
      {"moving", ">090/045/Mobile", 0, false, false},
      {"PHG is no speed", "#PHG5130/Digi", 0, false, true},
      {"GPS", "-Home", -1, false, false},
      {"GPS switched off", "-Home", -1, true, true},
      {"weather station", "_Wx U2k", 0, false, false},
      {"hand-entered weather", "_Wx Manual", 0, false, false},
      {"not weather symbol", "-Manual", 0, false, true},
  };
  for (const auto& c : cases) {
    TxRig r;
    r.z.stn.Line(0) = Line80("N0CALL    @221430z4230.00N/07130.00W" + std::string(c.comment));
    r.z.set.GpsDevice = c.gpsDevice;
    r.z.gps.GpsOff = c.gpsOff;
    EXPECT_EQ(FixedStation(r.z), c.fixed) << c.name;
  }
}

// The fixed form goes out with '=' and without a time, but the row itself is restamped, so the own
// row shows when the report was sent.
TEST(OwnPosition, FixedStationSendsEqualsAndStampsItsRow) {
  TxRig r;
  r.z.stn.ZuluStamp = "221931z";
  SendPosition(r.z);
  EXPECT_EQ(r.Lines(), std::vector<std::string>{"=4230.00N/07130.00W-Home"});
  EXPECT_EQ(Mid(r.z.stn.Line(0), 11, 8), "@221931z");
}

TEST(OwnPosition, GpsStationSendsItsRowFromTheTypeCharacter) {
  TxRig r;
  r.z.set.GpsDevice = -1;
  r.z.stn.Line(0) = Line80("N0CALL    @221430z4230.00N/07130.00W>090/000/good RMC Fix");
  SendPosition(r.z);
  EXPECT_EQ(r.Lines(), std::vector<std::string>{"@221430z4230.00N/07130.00W>090/000/good RMC Fix"});
}

// The expected text comes from the same CompressedForm, so this checks only the framing and the
// trimming. The grid switch is set while the compressed one is still on, and it wins.
TEST(OwnPosition, CompressedAndGridForms) {
  TxRig r;
  r.z.set.CompressedFmt = -1;
  SendPosition(r.z);
  ASSERT_EQ(r.Lines().size(), 1u);
  EXPECT_EQ(r.Lines()[0], "=" + RTrim(CompressedForm(r.z.stn.Line(0))));
  r.Forget();
  r.z.sched.GridFmt = true;
  SendPosition(r.z);
  EXPECT_EQ(r.Lines(), std::vector<std::string>{"]-[Home"});
}

TEST(OwnPosition, NothingForAnUnsetPositionOrWhenTheTncSendsTheGps) {
  TxRig r;
  // A zero latitude alone is enough to hold the report back; the longitude in the row is still
  // valid.
  SetMid(r.z.stn.Line(0), 19, "0000.00N");
  SendPosition(r.z);
  r.z.stn.Line(0) = Line80("N0CALL");
  SendPosition(r.z);
  TxRig gps;
  gps.z.set.GpsSource = 99;
  SendPosition(gps.z);
  TxRig riv;
  riv.z.set.NetMode = -1;
  SendPosition(riv.z);
  EXPECT_TRUE(r.Out().empty());
  EXPECT_TRUE(gps.Out().empty());
  EXPECT_TRUE(riv.Out().empty());
}

TEST(OwnPosition, OnlyANewPositionOrCommentRestartsTheFastPeriod) {
  TxRig r;
  std::string& own = r.z.stn.Line(0);
  own = Line80("N0CALL    @221430z4230.00N/07130.00W>090/045/Mobile");
  SendPosition(r.z);
  EXPECT_EQ(r.z.sched.PosPeriod, 4);  // the first report is news
  r.z.sched.PosPeriod = 300;
  // Columns 38-44 hold course and speed. A moving station changes them all the time, so they must
  // not count as news, or the interval would never grow beyond its start.
  SetMid(own, 38, "180/050");
  SendPosition(r.z);
  EXPECT_EQ(r.z.sched.PosPeriod, 300);
  SetMid(own, 19, "4231.00N");
  SendPosition(r.z);
  EXPECT_EQ(r.z.sched.PosPeriod, 4);
  r.z.sched.PosPeriod = 300;
  r.z.set.GpsDevice = -1;
  // The comment proper starts at column 46, behind the course, the speed and their slash, so this
  // edit is news where the one at column 38 was not.
  SetMid(own, 46, "Parked");
  SendPosition(r.z);
  EXPECT_EQ(r.z.sched.PosPeriod, 270);  // half the device period
  r.z.sched.PosPeriod = 300;
  r.z.set.CompressedFmt = -1;
  SendPosition(r.z);  // the form changed
  r.z.sched.PosPeriod = 300;
  SetMid(own, 38, "270/010");
  SendPosition(r.z);
  EXPECT_EQ(r.z.sched.PosPeriod, 300);  // compressed: still only course and speed
  SetMid(own, 19, "4232.00N");
  SendPosition(r.z);
  EXPECT_EQ(r.z.sched.PosPeriod, 270);
}

TEST(OwnStatus, SentUnlessNoneAndShortInSpaceMode) {
  TxRig r;
  SendStatus(r.z);  // never entered
  // The status text starts at column 26, after the '>' and its seven-character stamp. NONE there
  // means that no status is to be sent.
  r.z.stn.BeaconList[0] = Line80("N0CALL    221430 >221930zNONE");
  SendStatus(r.z);
  EXPECT_TRUE(r.Out().empty());
  r.z.stn.BeaconList[0] = Line80("N0CALL    221430 >221930zOn the air");
  SendStatus(r.z);
  r.z.set.SpaceMode = -1;
  SendStatus(r.z);
  EXPECT_EQ(r.Packets(), (std::vector<std::string>{">221930zOn the air", "]-[On the air"}));
  EXPECT_NE(r.Out().find("BT !4230.00N/07130.00W-"), std::string::npos);  // the TNC's beacon re-armed first
}

TEST(OwnStatus, AForcedStatusDoesNotReArmTheTnc) {
  TxRig r;
  r.z.stn.BeaconList[0] = Line80("N0CALL    221430 >221930zOn the air");
  r.z.sched.Forced = true;
  SendStatus(r.z);
  EXPECT_EQ(r.Lines(), std::vector<std::string>{">221930zOn the air"});
}

// An own live object is kept with '+' in column 11 but goes out with '*', while the '_' of a
// killed one is sent as it stands. The fourth call must add nothing, because the uplinks are off
// by then.
TEST(OwnObjects, LiveKilledCompressedAndUplinksOff) {
  TxRig r;
  r.z.stn.StnCount = 2;
  r.z.stn.Line(1) = Line80("FIELDDAY  +221430z4230.50N/07131.00W/object");
  r.z.stn.Line(2) = Line80("OLDNET    _221430z4231.00N/07132.00W/object");
  SendObject(r.z, 1);
  SendObject(r.z, 2);
  r.z.set.CompressedFmt = -1;
  SendObject(r.z, 1);
  r.z.sched.UplinksOn = false;
  SendObject(r.z, 1);
  EXPECT_EQ(r.Lines(), (std::vector<std::string>{";FIELDDAY *221430z4230.50N/07131.00W/object",
                                                 ";OLDNET   _221430z4231.00N/07132.00W/object",
                                                 ";FIELDDAY *221430z" + RTrim(CompressedForm(r.z.stn.Line(1)))}));
}

TEST(MeteorScatter, BurstsOnlyInTheChosenSector) {
  TxRig r;  // 14:30:00, sector 1
  r.z.stn.BeaconList[0] = Line80("N0CALL    221430 >221930zFN42");
  r.z.sched.MscatterDuty = 100;  // odds 1 in 1
  // The clock stands in sector 1, so even odds of 1 in 1 must not produce a burst for sector 2.
  r.z.sched.MscatterSector = 2;
  SendMscatter(r.z);
  EXPECT_TRUE(r.Out().empty());
  r.z.sched.MscatterSector = 1;
  SendMscatter(r.z);
  const std::string all = r.Out();
  int bursts = 0;
  for (size_t at = all.find("]-[FN42"); at != std::string::npos; at = all.find("]-[FN42", at + 1)) ++bursts;
  EXPECT_EQ(bursts, 20);  // 8 + 100 / 8 whole repetitions
}

TEST(MeteorScatter, SetupAsksDutyAndSectorAndKeepsValuesForEmptyAnswers) {
  TxRig r;
  // The answers are taken in the order beam, power, text, duty, sector. The text is stored in
  // capitals.
  r.Keys("45\r100\rCQ MS de N0CALL\r25\r3\r");
  MeteorScatterSetup(r.z);
  const SchedState& s = r.z.sched;
  EXPECT_EQ(s.MscatterBeam, 45);
  EXPECT_EQ(s.MscatterPower, 100);
  EXPECT_EQ(s.MscatterBText, "CQ MS DE N0CALL");
  EXPECT_EQ(s.MscatterDuty, 25);
  EXPECT_EQ(s.MscatterSector, 3);
  r.Keys("\r\r\r\r9\r");  // sector 9 is no sector
  MeteorScatterSetup(r.z);
  EXPECT_EQ(s.MscatterDuty, 25);
  EXPECT_EQ(s.MscatterSector, 3);
  EXPECT_EQ(s.MscatterBText, "CQ MS DE N0CALL");
}

}  // namespace
}  // namespace zorp
