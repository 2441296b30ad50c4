#include "transmit/tnc_port.h"

#include <gtest/gtest.h>

#include "core/error_trap.h"
#include "tnc_rig.h"
#include "transmit/tnc.h"

namespace zorp {
namespace {

using test::TncRig;

// A device that can be pulled out: once gone it reads nothing, and writes fail (a dropped TCP peer
// fails its writes before it is seen to be gone, a pulled adapter is seen gone first).
class PullablePort : public SerialPort {
 public:
  PullablePort(std::string& written, bool& gone, bool& seenGone) : written_(written), gone_(gone), seenGone_(seenGone) {}
  std::string Name() const override { return "/dev/ttyUSB0"; }
  int Waiting() override { return gone_ ? 0 : static_cast<int>(input.size()); }
  std::string Read(int) override {
    if (gone_) return {};
    std::string out;
    out.swap(input);
    return out;
  }
  void Write(std::string_view bytes) override {
    if (gone_) throw TrapError{err::DeviceIO, "gone"};
    written_ += bytes;
  }
  bool Alive() const override { return !seenGone_; }
  std::string input;

 private:
  std::string& written_;
  bool& gone_;
  bool& seenGone_;
};

TEST(HeldPort, LostPortIsReportedQuietlyAndReopenedLater) {
  for (bool seenGone : {false, true}) {
    SCOPED_TRACE(seenGone ? "seen gone" : "failing writes");
    TncRig r;
    std::string written;
    bool gone = false, seen = false;
    r.z.tnc.Port1 = std::make_unique<HeldPort>(r.z, 1, "COM1:", 4800,
                                               std::make_unique<PullablePort>(written, gone, seen));
    SendPacket(r.z, 1, ">one");
    EXPECT_EQ(written, ">one\r");

    gone = true;
    seen = seenGone;
    EXPECT_NO_THROW(SendPacket(r.z, 1, ">two"));
    EXPECT_NO_THROW(RefreshTNC(r.z));
    EXPECT_EQ(r.z.tnc.Port1->Waiting(), 0);
    EXPECT_EQ(r.z.tnc.Port1->Read(10), "");
    EXPECT_EQ(written, ">one\r");
    EXPECT_FALSE(r.z.tnc.Port1->Alive());
    EXPECT_EQ(r.z.trap.FileMissing, 0);  // the trap was never involved

    // Tried again on the next read once the retry period has passed: the platform's port answers.
    r.rig.platform.virtualClock().Advance(HeldPort::RetrySeconds);
    const int opens = r.tnc().opens;
    r.tnc().input = "K1ABC>APRS:x\r";
    EXPECT_EQ(r.z.tnc.Port1->Waiting(), 13);
    EXPECT_EQ(r.tnc().opens, opens + 1);
    EXPECT_EQ(r.TopSlot(), "TNC port reopened");
    r.Forget();
    SendPacket(r.z, 1, ">three");
    EXPECT_EQ(r.Out(), ">three\r");
  }
}

TEST(HeldPort, RetriesAreSpacedAndTheDeviceLinesComeBack) {
  TncRig r;
  const int opens = r.tnc().opens;
  r.tnc().failOpen = true;
  auto held = HoldPort(r.z, 2, "COM1:", "4800");
  ASSERT_TRUE(held);
  EXPECT_EQ(r.TopSlot(), "Device port not open");
  held->SetDtr(true);
  held->SetRts(false);
  for (int i = 0; i < 5; ++i) {
    held->Waiting();
    r.rig.platform.virtualClock().Advance(1);
  }
  EXPECT_EQ(r.tnc().opens, opens);  // within the retry period nothing is tried
  r.rig.platform.virtualClock().Advance(HeldPort::RetrySeconds);
  held->Write("x");
  EXPECT_EQ(r.tnc().opens, opens + 1);
  EXPECT_TRUE(r.tnc().dtr);
  EXPECT_FALSE(r.tnc().rts);
  EXPECT_EQ(r.Out(), "x");
}

}  // namespace
}  // namespace zorp
