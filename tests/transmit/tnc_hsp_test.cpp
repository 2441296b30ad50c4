/*
 * Checks how one serial port is shared between a TNC and a GPS, with DTR raised while the TNC has
 * it. Time is virtual: a test moves the clock with Wait, then HspPoll decides whether to switch,
 * or HspSwitch forces it. HspReturn is the Timer reading from which the next GPS turn is counted.
 */
#include <gtest/gtest.h>

#include "transmit/tnc.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

struct HspRig : TxRig {
  HspRig() {
    z.set.HSPmode = -1;
    z.set.SensorRefreshPeriod = 30;
    z.tnc.HspReturn = z.io.clock().Timer();
    tnc().dtr = tnc().rts = true;
  }
  void Wait(double s) { platform.virtualClock().Advance(s); }
};

// 29 s is short of the 30 s period and 31 s is past it. A silent GPS keeps its turn at 1.5 s and
// has lost it at 2.5 s.
TEST(Hsp, TakesTheGpsWhenDueAndTimesItOut) {
  HspRig r;
  r.Wait(29);
  HspPoll(r.z);
  EXPECT_TRUE(r.tnc().dtr);
  r.Wait(2);
  HspPoll(r.z);
  EXPECT_FALSE(r.tnc().dtr);
  EXPECT_TRUE(r.z.tnc.HspOnGps);
  EXPECT_EQ(r.TopSlot(), "Toggling for NMEA...");
  EXPECT_EQ(r.Out(), "");  // no Ctrl-E without ESP

  r.Wait(1.5);
  HspPoll(r.z);
  EXPECT_TRUE(r.z.tnc.HspOnGps);
  r.Wait(1);
  HspPoll(r.z);
  EXPECT_TRUE(r.tnc().dtr);
  EXPECT_TRUE(r.tnc().rts);
  EXPECT_FALSE(r.z.tnc.HspOnGps);
  EXPECT_EQ(r.TopSlot(), "HSP PORT TIME OUT...");
  EXPECT_GE(r.z.tnc.HspReturn, r.z.tnc.HspStart);
}

TEST(Hsp, ViewScreenKeepsTheTnc) {
  HspRig r;
  r.z.ui.ScreenPage = Page::View;
  r.Wait(31);
  HspPoll(r.z);
  EXPECT_TRUE(r.tnc().dtr);
  // The skipped turn still moves HspReturn up to now, so the switch does not stay overdue.
  EXPECT_NEAR(r.z.tnc.HspReturn, r.z.io.clock().Timer(), 0.01);
}

TEST(Hsp, EspSendsCtrlEAndTheReturnDropsWhatWaits) {
  HspRig r;
  r.z.set.HSPmode = -2;
  HspSwitch(r.z, true);
  EXPECT_EQ(r.Out(), "\x05");
  r.tnc().input = "$GPGGA,12";
  r.z.tnc.TNCbuffer = "K1ABC>ZORP:x\r";
  // Bytes still on the port are dropped at the return, while text already taken into TNCbuffer
  // stays.
  HspSwitch(r.z, false);
  EXPECT_EQ(r.tnc().input, "");
  EXPECT_EQ(r.z.tnc.TNCbuffer, "K1ABC>ZORP:x\r");
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(1).substr(11, 43)), "HSP returned to TNC...");
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

TEST(Hsp, PacketsAndSetUpTakeThePortBackFromTheGps) {
  HspRig r;
  HspSwitch(r.z, true);
  SendPacket(r.z, 1, ">status");
  EXPECT_TRUE(r.tnc().dtr);
  EXPECT_FALSE(r.z.tnc.HspOnGps);
  EXPECT_EQ(r.Out(), ">status\r");

  HspSwitch(r.z, true);
  r.Forget();
  r.NoPathYet();
  InitTNC(r.z, 0);
  EXPECT_TRUE(r.tnc().dtr);
  EXPECT_EQ(r.Lines().front(), "\x03\x03\x03UN ZRP830");
}

}  // namespace
}  // namespace zorp
