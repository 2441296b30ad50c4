// The WX menu, its wind-flow field and the device-port hand-off of the weather station.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/text.h"
#include "sensors/weather_station.h"
#include "sensors/wx_menu.h"
#include "test_rig.h"

namespace zorp {
namespace {

using test::Rig;

TEST(WxMenu, MetricAndLogToggles) {
  Rig r;
  int redraw = 0, labels = 0;
  r.Keys("M");
  WxMenu(r.z, redraw, labels);
  EXPECT_NE(r.z.set.UseKm, 0);
  EXPECT_EQ(redraw, -1);
  r.Keys("L");
  WxMenu(r.z, redraw, labels);
  EXPECT_NE(r.z.set.WxLog, 0);
  // The M call left -1 here, so this shows that the menu writes redraw on each call, also when
  // nothing needs drawing again.
  EXPECT_EQ(redraw, 0);
  // Two keys for one call: D picks the entry and N answers its question.
  r.Keys("DN");
  WxMenu(r.z, redraw, labels);
  EXPECT_FALSE(r.z.wx.CountyMarks);
  EXPECT_EQ(redraw, -1);
}

TEST(WxMenu, ReadPageShowsMessageTimes) {
  Rig r;
  r.z.ui.ScreenPage = Page::Messages;
  r.z.msg.MsgOutCount = 1;
  // A retry 90 seconds ahead gives the page a time to print for message 1.
  r.z.msg.MsgRetryTime[1] = r.z.io.clock().Timer() + 90;
  int redraw = 0, labels = 0;
  WxMenu(r.z, redraw, labels);
  EXPECT_EQ(redraw, 0);
  EXPECT_EQ(r.platform.KeysWaiting(), 0u);  // no menu was asked
  const int row = r.z.ui.ScreenRows - 2 - 1;
  EXPECT_NE(Left(r.z.io.screen().RowText(row), 2), "  ");
}

TEST(ComputeWindFlow, OneStationSetsTheWholeField) {
  Rig r;
  r.z.stn.Line(0) = PadTo("N0CALL    @221930z4230.00N/07130.00W_090/010g015t050", 80);
  r.z.set.ViewLat = 42.5;
  r.z.set.ViewLon = 71.5;
  ComputeWindFlow(r.z);
  ASSERT_EQ(r.z.wx.WindFlow.size(), 13u * 21u);
  // About 22.4. With a wind of 090 there is no north-south part, so all of it falls in u, divided
  // by CosLat to allow for the narrower degrees of longitude, and v stays 0.
  const double length = std::log(12.0) * 9;
  // With one station there is nothing to blend, so all 273 grid points must hold the same vector.
  for (const WindFlowPoint& p : r.z.wx.WindFlow) {
    EXPECT_NEAR(p.u, length / r.z.view.CosLat, 1e-6);
    EXPECT_NEAR(p.v, 0, 1e-6);
  }
  // No weather station, no field.
  Rig empty;
  ComputeWindFlow(empty.z);
  EXPECT_TRUE(empty.z.wx.WindFlow.empty());
}

TEST(ReadWxDevice, StationLineReplacesTheOwnWeather) {
  Rig r;
  r.z.set.WxDevice = -1;
  r.platform.channelOf = [](std::string_view) { return 2; };
  r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 2400);
  r.z.stn.Line(0) = PadTo("N0CALL    @000000z4230.00N/07130.00W_No WX data", 80);
  r.z.stn.ZuluStamp = "221930z";
  r.platform.channel(2).input = "\n!!00A000C002EE00122791000001F4000000000000\r";
  // Takes the whole path from port to own station line: the stamp and the weather from column 37
  // on are replaced, while call and position stay.
  ReadWxDevice(r.z);
  EXPECT_EQ(RTrim(r.z.stn.Line(0)), "N0CALL    @221930z4230.00N/07130.00W_270/004g001t075r...p.......h50b10129dU2k");
}

TEST(ReadWxDevice, BufferedCharactersComeFirst) {
  Rig r;
  r.z.set.WxDevice = -1;
  r.platform.channelOf = [](std::string_view) { return 2; };
  r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 2400);
  r.z.stn.Line(0) = PadTo("N0CALL    @000000z4230.00N/07130.00W_No WX data", 80);
  // The device-port reader took the first half of the line; the rest is still on the port.
  const std::string record = "\n!!00A000C002EE00122791000001F4000000000000";
  // Splits the 43-character record into 20 buffered characters and 23 on the port. The buffer must
  // go in front and then be emptied; the port's part alone has the wrong length and would leave
  // the old text standing.
  r.z.gps.DeviceBuffer = record.substr(0, 20);
  r.platform.channel(2).input = record.substr(20) + "\r";
  ReadWxDevice(r.z);
  EXPECT_EQ(Mid(r.z.stn.Line(0), 37, 8), "_270/004");
  EXPECT_TRUE(r.z.gps.DeviceBuffer.empty());
}

}  // namespace
}  // namespace zorp
