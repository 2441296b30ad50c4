#include "storage/new_user_setup.h"

#include <gtest/gtest.h>

#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::StorageRig;

TEST(NewUserSetup, TncOnCom1WithAWeatherStationOnCom2) {
  StorageRig r;
  Zorp& z = r.rig.z;
  r.Answer({"k1abc-9", "", "9600", "", "kantronics", "", "", "-8", "2", "w", ".2", "d", "y", "2", "30"});
  NewUserSetup(z);
  const Settings& s = z.set;
  EXPECT_EQ(Left(z.stn.Line(0), 9), "K1ABC-9  ");
  EXPECT_EQ(Mid(z.stn.Line(0), 10), " @" + z.stn.ZuluStamp + "0000.00N/00000.00W/NewUser" + Spaces(36));
  EXPECT_EQ(RTrim(z.stn.BeaconList[0]), "K1ABC-9   " + z.stn.LocalStamp7 + ">" + z.stn.ZuluStamp + "NONE");
  EXPECT_EQ(z.tnc.MYCALL, "K1ABC-9");
  EXPECT_EQ(s.TNCport, "COM1:");
  EXPECT_EQ(s.TncPortOn, -1);
  EXPECT_EQ(s.TNCbaud, "9600");
  EXPECT_EQ(s.TNCtype, 3);
  EXPECT_EQ(s.HFband, 0);
  EXPECT_EQ(s.TimeZone, -8);
  EXPECT_EQ(s.DevicePort, "COM2:");
  EXPECT_EQ(s.WxDevice, -4);
  EXPECT_EQ(s.RainUnits, 127);
  EXPECT_EQ(s.DeviceBaud, "2400");
  EXPECT_EQ(s.SensorRefreshPeriod, 5);  // 2 s is below a weather station's minimum
  EXPECT_EQ(s.DevicePeriod, 30);
  EXPECT_EQ(z.sched.PosPeriod, 15);
  EXPECT_EQ(s.ViewRange, 8192);
  EXPECT_EQ(z.ui.ScreenMode, " MP");
}

TEST(NewUserSetup, KissAndNetworkFeedKindsPickTheirPortFormAndInitFile) {
  const struct {
    std::vector<std::string> answers;
    const char* port;
    double type;
    double portOn;
  } cases[] = {
      {{"n0call", "3", "", "", "kiss", ""}, "kiss:COM3:", 5, -1},
      {{"n0call", "1", "", "", "Ki", ""}, "kiss:COM1:", 5, -1},
      {{"n0call", "1", "", "", "k", ""}, "COM1:", 3, -1},  // K alone is still KANTRONICS
      {{"n0call", "1", "", "", "net feed", "Feed.Example.org:14580", ""}, "net:Feed.Example.org:14580", 6, -1},
      {{"n0call", "1", "", "", "n", ""}, "NONE", 6, 0},  // no server named: no TNC port
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    StorageRig r;
    Zorp& z = r.rig.z;
    for (const std::string& a : c.answers) r.Answer({a});
    r.Answer({"", "", "", ""});
    NewUserSetup(z);
    EXPECT_EQ(z.set.TNCport, c.port);
    EXPECT_EQ(z.set.TNCtype, c.type);
    EXPECT_EQ(z.set.TncPortOn, c.portOn);
  }
}

TEST(NewUserSetup, ShortCallNoTncAndTimeZoneAnswers) {
  const struct {
    const char* zone;
    double want;
  } cases[] = {{"", 0}, {"12", -5}, {"-11", -11}, {"3", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    StorageRig r;
    Zorp& z = r.rig.z;
    r.Answer({"ab", "n", "z", c.zone, ""});
    NewUserSetup(z);
    EXPECT_EQ(Left(z.stn.Line(0), 9), "NOCALL   ");
    EXPECT_EQ(z.set.TNCport, "NONE");
    EXPECT_EQ(z.set.TncPortOn, 0);
    EXPECT_FALSE(z.loop.TransmitEnabled);
    EXPECT_EQ(z.set.ClockIsUtc, -1);
    EXPECT_EQ(z.set.TimeZone, c.want);
    EXPECT_EQ(z.set.DevicePort, "NONE");
  }
}

TEST(NewUserSetup, PortConflictsAndTheHighPortWarning) {
  const struct {
    const char* tnc;
    const char* device;
    bool conflict;
  } cases[] = {{"1", "3", true}, {"2", "2", true}, {"4", "2", true}, {"1", "4", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tnc) + "/" + c.device);
    StorageRig r;
    Zorp& z = r.rig.z;
    if (c.conflict) r.Answer({"n0call", c.tnc, "", "", "", "", "", "", c.device});
    else r.Answer({"n0call", c.tnc, "", "", "", "", "", "", c.device, "gps", "", "", ""});
    const double start = z.io.clock().Elapsed();
    NewUserSetup(z);
    EXPECT_EQ(z.set.DevicePort, c.conflict ? "NONE" : "COM4:");
    EXPECT_EQ(z.set.GpsDevice, c.conflict ? 0 : -1);
    const bool high = std::string(c.tnc) > "2" || std::string(c.device) > "2";
    EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows - 1)),
              high ? "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!" : "");
    EXPECT_GE(z.io.clock().Elapsed() - start, 4);  // the two pauses after the cues
    EXPECT_FALSE(r.rig.platform.tones().empty());
  }
}

TEST(AskPeriods, MinimumsAndTheRestartedSchedule) {
  StorageRig r;
  Zorp& z = r.rig.z;
  z.set.DfDevice = -1;
  z.sched.PosPeriod = 99;
  r.Answer({"0", "5"});
  AskPeriods(z);
  EXPECT_EQ(z.set.SensorRefreshPeriod, 1);
  EXPECT_EQ(z.set.DevicePeriod, 10);
  EXPECT_EQ(z.sched.PosPeriod, 5);

  z.sched.PosPeriod = 99;
  r.Answer({"", ""});  // empty replies keep the values and the schedule
  AskPeriods(z);
  EXPECT_EQ(z.set.SensorRefreshPeriod, 1);
  EXPECT_EQ(z.set.DevicePeriod, 10);
  EXPECT_EQ(z.sched.PosPeriod, 99);
}

}  // namespace
}  // namespace zorp
