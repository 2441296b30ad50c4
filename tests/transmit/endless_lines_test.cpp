// Ports that never send a line end: what the program holds of them stays bounded, the turn ends,
// and the lines that follow the noise are read whole.
#include <gtest/gtest.h>

#include <string>

#include "base/device_buffer.h"
#include "sensors/device_port.h"
#include "test_rig.h"
#include "transmit/tnc.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

TEST(EndlessLines, TheTncLineIsCutAndTheNextLineComesWhole) {
  test::TxRig r;
  r.tnc().input = std::string(3'000'000, 'x') + "\rK1ABC>ZORP:!4230.00N/07130.00W-\r";
  size_t longest = 0, held = 0;
  std::string line;
  for (int i = 0; i < 4000 && line.rfind("K1ABC", 0) != 0; ++i) {
    line = ReadTncLine(r.z, 1);
    longest = std::max(longest, line.size());
    held = std::max(held, r.z.tnc.TNCbuffer.size());
  }
  EXPECT_EQ(line, "K1ABC>ZORP:!4230.00N/07130.00W-");
  EXPECT_LE(longest, 1024u);
  EXPECT_LE(held, 1024u + 4096u);
}

TEST(EndlessLines, TheDevicePortTakesABoundedPieceEachTurn) {
  test::Rig r(test::TestStart());
  r.platform.channelOf = [](std::string_view) { return 2; };
  r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 4800);
  ScriptedChannel& dev = r.platform.channel(2);
  dev.input = std::string(1'000'000, 'y');
  FillDeviceBuffer(r.z);
  // The turn ended with most of the flood still waiting, and little of it kept.
  EXPECT_GT(r.z.tnc.Port2->Waiting(), 900'000);
  EXPECT_LE(r.z.gps.DeviceBuffer.size(), 2048u);
  for (int i = 0; i < 100 && r.z.tnc.Port2->Waiting() > 0; ++i) FillDeviceBuffer(r.z);
  dev.input += "\r\n$GPRMC,193005,A\r\n";
  FillDeviceBuffer(r.z);
  std::string line;
  ASSERT_TRUE(TakeDeviceLine(r.z, line));  // the tail of the noise, cut
  EXPECT_LE(line.size(), 2048u);
  ASSERT_TRUE(TakeDeviceLine(r.z, line));
  EXPECT_EQ(line, "$GPRMC,193005,A");
}

}  // namespace
}  // namespace zorp
