/*
 * Checks the NMEA sentences sent to an attached device by reading back what was written to the
 * scripted port. SendOwnNmea turns one station row into GGA, fixed GSA and GSV sentences and, with
 * course and speed, a VTG. SendWaypoints goes through the station rows and sends a GPWPL for each
 * one that is not killed.
 */
#include "sensors/nmea_out.h"

#include <gtest/gtest.h>

#include "base/station_table.h"
#include "test_rig.h"

namespace zorp {
namespace {

struct OutRig : test::Rig {
  OutRig() {
    z.set.OutGgaDevice = -1;
    z.set.TimeZone = -5;
    platform.channelOf = [](std::string_view) { return 2; };
    z.tnc.Port2 = platform.OpenPort("COM2:", 4800);
  }
  std::string Written() {
    std::string all;
    for (const auto& w : platform.channel(2).written) all += w.second;
    return all;
  }
};

// The checksum covers only the characters between the dollar sign and the asterisk.
std::string Sentence(const std::string& body) { return "$" + body + "*" + NmeaChecksum(body) + "\r\n"; }

TEST(NmeaChecksum, ExclusiveOrInCapitalHex) {
  EXPECT_EQ(NmeaChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), "47");
  EXPECT_EQ(NmeaChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), "6A");
  EXPECT_EQ(NmeaChecksum(""), "00");
}

TEST(SendOwnNmea, MovingStationGetsGgaFixedSentencesAndVtg) {
  OutRig r;
  r.z.stn.Line(0) = Line80("N0CALL    @221930z4807.03N/01131.00E>084/022/ZORP/good GGA FIX/A=001789");
  SendOwnNmea(r.z, 0);
  // 14:30:00 EST is 19:30:00 UTC.
  EXPECT_EQ(r.Written(), Sentence("GPGGA,193000,4807.03,N,01131.00,E,4,,,001789,F,,,,") +
                             Sentence("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9") +
                             Sentence("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43") +
                             Sentence("GPVTG,084,T,,M,022,N,,K"));
}

TEST(SendOwnNmea, StationWithoutCourseSpeedGetsNoVtgAndNoAltitude) {
  OutRig r;
  // 14 - 15 = -1, which wraps to 23. The /A= in this row starts at column 44, not at 63 as in the
  // row of the previous test, and no altitude is sent.
  r.z.set.TimeZone = 15;  // the hour goes back round the day
  r.z.stn.StnCount = 1;
  r.z.stn.Line(1) = Line80("W1AW      @221930z4140.00N/07240.00W-Hello /A=000100");
  SendOwnNmea(r.z, 1);
  const std::string out = r.Written();
  EXPECT_EQ(out.substr(0, out.find("\r\n") + 2), Sentence("GPGGA,233000,4140.00,N,07240.00,W,4,,,,F,,,,"));
  EXPECT_EQ(out.find("GPVTG"), std::string::npos);

  OutRig utc;
  // With the clock already on UTC, the zone of -5 is not applied and 14:30 goes out as it is.
  utc.z.set.ClockIsUtc = -1;
  SendOwnNmea(utc.z, 0);
  EXPECT_EQ(utc.Written().substr(0, 13), "$GPGGA,143000");
}

TEST(SendOwnNmea, NothingWithoutTheOutputDevice) {
  OutRig r;
  r.z.set.OutGgaDevice = 0;
  SendOwnNmea(r.z, 0);
  EXPECT_EQ(r.Written(), "");
}

TEST(SendWaypoints, KilledObjectsSkippedAndNamesAtMostSix) {
  OutRig r;
  r.z.set.GpsDevice = -1;
  r.z.stn.StnCount = 3;
  // KB1ABC-12 is too long for six characters and keeps its end, ABC-12, so the SSID survives. The
  // underscore at column 11 of GONE marks a killed object, while the asterisk of W1AW marks a live
  // one.
  r.z.stn.Line(1) = Line80("KB1ABC-12 @221930z4140.00N/07240.00W-Hello");
  r.z.stn.Line(2) = Line80("GONE      _221930z4141.00N/07241.00W-killed");
  r.z.stn.Line(3) = Line80("W1AW      *221930z4142.00N/07242.00W-obj");
  r.Keys(" ");
  SendWaypoints(r.z);
  EXPECT_EQ(r.Written(), "$GPWPL,4140.00,N,07240.00,W,ABC-12\r\n$GPWPL,4142.00,N,07242.00,W,W1AW\r\n");
  EXPECT_EQ(r.z.io.screen().RowText(24).substr(0, 30), "On Garmin 45, waypoints not sh");
}

}  // namespace
}  // namespace zorp
