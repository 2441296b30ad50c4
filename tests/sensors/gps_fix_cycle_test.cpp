/*
 * Puts receiver output on the scripted GPS port and runs GpsFixCycle, which cuts it into sentences
 * and carries fixes to the own row. An RMC holds position, course and speed and is stored at once,
 * whereas a GGA is held in the LastFix fields until its VTG arrives or StorePendingFix is called.
 * The NMEA log and the satellite display are driven from the same port input.
 */
#include "sensors/nmea_in.h"

#include <gtest/gtest.h>

#include "base/memory_files.h"
#include "base/station_table.h"
#include "base/text.h"
#include "sensors/nmea_log.h"
#include "sensors/nmea_sentence.h"
#include "sensors/satellite_view.h"
#include "shell/main_loop.h"
#include "test_rig.h"

namespace zorp {
namespace {

// The port is opened after channelOf is set, so it lands on channel 2, the one dev() returns. The
// time stamps and row 0 are preset because the fix is written into that row.
struct GpsRig : test::Rig {
  explicit GpsRig(std::unique_ptr<Files> files = nullptr) : test::Rig(test::TestStart(), std::move(files)) {
    z.set.GpsDevice = -1;
    platform.channelOf = [](std::string_view) { return 2; };
    z.tnc.Port2 = platform.OpenPort("COM2:", 4800);
    z.stn.Line(0) = Line80("N0CALL     221930z0000.00N/00000.00W>GPS station");
    z.stn.ZuluStamp = "221930z";
    z.stn.LocalStamp7 = "221430 ";
  }
  ScriptedChannel& dev() { return platform.channel(2); }
};

TEST(GpsFixCycle, RmcFromTheDevicePortMovesTheOwnRowAtOnce) {
  GpsRig r;
  // Extra decimals are cut, not rounded: 07130.456 becomes 07130.45. The second sentence breaks
  // off in the middle to show that a partial read is kept for the next cycle.
  r.dev().input = "\n$GPRMC,193005,A,4230.123,N,07130.456,W,010.0,270.0,221226,,*00\r\n$GPRMC,1930";
  GpsFixCycle(r.z);
  EXPECT_EQ(Mid(r.z.stn.Line(0), 11, 34), "@221930z4230.12N/07130.45W>270/010");
  EXPECT_EQ(r.z.gps.DeviceBuffer, "$GPRMC,1930");  // the unfinished sentence waits for its end
  EXPECT_EQ(r.z.gps.OwnHeading, 270);
}

TEST(GpsFixCycle, GgaAndItsVtgMakeOneStore) {
  GpsRig r;
  r.dev().input =
      "$GPGGA,193005,4230.123,N,07130.456,W,1,08,0.9,100,F,,M,,\r\n"
      "$GPVTG,090.0,T,,M,015.0,N,027.8,K\r\n";
  GpsFixCycle(r.z);
  EXPECT_EQ(Mid(r.z.stn.Line(0), 19, 18), "4230.12N/07130.45W");
  EXPECT_EQ(Mid(r.z.stn.Line(0), 38, 7), "090/015");
  EXPECT_EQ(r.z.gps.LastFixTime, 0);  // nothing left pending
}

TEST(GpsFixCycle, NewCycleAfterTheRefreshPeriodLetsTheNextGgaIn) {
  GpsRig r;
  r.z.set.SensorRefreshPeriod = 30;
  r.dev().input = "$GPGGA,193005,4230.123,N,07130.456,W,1,08,0.9,100,F,,M,,\r\n";
  GpsFixCycle(r.z);
  StorePendingFix(r.z);
  // PositionTaken blocks further GGA sentences until the refresh period is over. With a period of
  // 30, the GGA sent right away is dropped, and the one sent after 31 seconds is accepted.
  r.z.gps.PositionTaken = true;  // the cycle's position is taken
  r.dev().input = "$GPGGA,193010,4231.000,N,07130.456,W,1,08,0.9,100,F,,M,,\r\n";
  GpsFixCycle(r.z);
  EXPECT_EQ(r.z.gps.LastFixTime, 0);  // ignored within the cycle
  r.platform.virtualClock().Advance(31);
  r.dev().input = "$GPGGA,193041,4231.000,N,07130.456,W,1,08,0.9,100,F,,M,,\r\n";
  GpsFixCycle(r.z);
  EXPECT_NE(r.z.gps.LastFixTime, 0);
  EXPECT_EQ(Mid(r.z.gps.LastFixRecord, 19, 7), "4231.00");
}

TEST(GpsFixCycle, NothingReadWhileOffAndGarbageIsHarmless) {
  GpsRig r;
  r.z.gps.GpsOff = true;
  r.dev().input = "$GPRMC,193005,A,4230.123,N,07130.456,W,010.0,270.0\r\n";
  GpsFixCycle(r.z);
  // All 52 characters are still in the port, so nothing was read while the GPS was off.
  EXPECT_EQ(r.dev().input.size(), 52u);
  r.z.gps.GpsOff = false;
  // An overlong line, empty fields, a bare dollar sign and bytes that are not text must neither
  // change the row nor stay behind in the buffer.
  r.dev().input = std::string(5000, 'x') + "\r\n$GP\r\n$GPGGA,,,,\r\n$\r\n,,,,\r\n$GPRMC,\xff\xfe\r\n";
  const std::string before = r.z.stn.Line(0);
  GpsFixCycle(r.z);
  EXPECT_EQ(r.z.stn.Line(0), before);
  EXPECT_EQ(r.z.gps.DeviceBuffer, "");
}

TEST(NmeaLog, OpensWritesFixSentencesAndCloses) {
  auto files = std::make_unique<test::MemoryFiles>();
  // The rig takes over the files, so a plain pointer is kept before the move to read the log
  // afterwards. It stays valid as long as r lives.
  auto* mem = files.get();
  GpsRig r(std::move(files));
  ToggleNmeaLog(r.z);
  ASSERT_TRUE(r.z.gps.NmeaLogOn);
  // The name is built from the local time 14:30 and the day 22. The memory files are looked up
  // under the name in capitals.
  EXPECT_EQ(r.z.gps.NmeaLogName, "logs\\NMEA1430.22");
  r.dev().input =
      "$GPRMC,193005,A,4230.123,N,07130.456,W,010.0,270.0,221226,,\r\n"
      "$GPGSV,1,1,01,02,38,303,44\r\n";
  GpsFixCycle(r.z);
  ToggleNmeaLog(r.z);
  EXPECT_FALSE(r.z.gps.NmeaLogOn);
  EXPECT_EQ(mem->content["LOGS\\NMEA1430.22"],
            "N0CALL   $GPRMC,193005,A,4230.123,N,07130.456,W,010.0,270.0,221226,,\r\n"
            "N0CALL   $GPGSV,1,1,01,02,38,303,44\r\n");  // the cycle's fix is complete: all is logged
}

TEST(SatelliteView, GsvPlotsSatellitesAndAKeyLeaves) {
  GpsRig r;
  r.z.ui.ScreenPage = Page::Positions;
  r.dev().input = "$GPGSV,2,1,08,01,40,083,46,02,17,308,,12,07,344,39,14,22,228,45*75\r\n$GPGGA,193005,x\r\n";
  // SatelliteView returns only after a key, so the screen has to be checked from the idle callback
  // while the display is up. The space it pushes then ends the view; the KeysWaiting test keeps it
  // from being pushed twice.
  r.platform.onIdle = [&] {
    if (r.dev().input.empty() && r.platform.KeysWaiting() == 0 && r.z.ui.ScreenPage == Page::Satellites) {
      const std::string signal = r.z.io.screen().RowText(3);
      // A satellite's number stands at column 45 plus that number: 1 at 46, 12 at 57 and 14 at 59,
      // which is why 12 and 14 read as 1214.
      EXPECT_EQ(Mid(signal, 46, 2), "01");  // PRN 1 with signal at column 46
      EXPECT_EQ(Mid(signal, 57, 4), "1214");
      EXPECT_EQ(signal.find("02"), std::string::npos);  // PRN 2 has no signal
      EXPECT_NE(r.z.io.screen().RowText(2).find("AZ-EL DISPLAY"), std::string::npos);
      r.platform.PushKey(" ");
    }
  };
  SatelliteView(r.z);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Positions);
  EXPECT_EQ(r.z.ui.QueuedKey, "P");
}

}  // namespace
}  // namespace zorp
