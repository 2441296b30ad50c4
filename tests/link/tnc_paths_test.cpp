// The digipeater path the emulated and the simulated TNC take from UNPROTO: the named path
// "NO VIA NONE" is sent as it stands and means no digipeaters at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/ax25_frame.h"
#include "link/kiss_frame.h"
#include "link/kiss_tnc.h"
#include "link/sim_tnc.h"
#include "platform/virtual_clock.h"
#include "test_rig.h"

namespace zorp {
namespace {

class RecordingWire : public SerialPort {
 public:
  explicit RecordingWire(std::string& written) : written_(written) {}
  std::string Name() const override { return "wire"; }
  int Waiting() override { return 0; }
  std::string Read(int) override { return {}; }
  void Write(std::string_view bytes) override { written_ += bytes; }
  bool Alive() const override { return true; }

 private:
  std::string& written_;
};

// Each frame the KISS TNC sent, as a monitored line.
std::vector<std::string> SentFrames(const std::string& stream) {
  KissDeframer d(400);
  std::vector<std::string> lines;
  for (const std::string& data : d.Feed(stream)) {
    FrameFault fault;
    lines.push_back(FrameToLine(data, fault));
  }
  return lines;
}

TEST(TncPaths, EmulatedTncTakesViaNoneForNoDigipeaters) {
  const struct {
    const char* unproto;
    const char* readBack;  // the UNPROTO command's answer afterwards
    const char* frame;
  } cases[] = {
      {"UN ZRP830 VIA NONE", "UNPROTO ZRP830", "N0CALL>ZRP830:>status"},
      {"UN ZRP830 V NONE", "UNPROTO ZRP830", "N0CALL>ZRP830:>status"},
      {"UN ZRP830 VIA WIDE2-2", "UNPROTO ZRP830 VIA WIDE2-2", "N0CALL>ZRP830,WIDE2-2:>status"},
      // NONE beside another digipeater is no named path: a station may bear that name.
      {"UN ZRP830 VIA NONE,WIDE", "UNPROTO ZRP830 VIA NONE,WIDE", "N0CALL>ZRP830,NONE,WIDE:>status"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unproto);
    std::string written;
    TncLinkSettings s;
    s.now = [] { return 1000.0; };
    s.myCall = "N0CALL";
    auto port = OpenKissTnc(std::make_unique<RecordingWire>(written), std::move(s), "kiss:wire");
    port->Write("\x03" + std::string(c.unproto) + "\rUN\r");
    const std::string replies = port->Read(port->Waiting());
    EXPECT_NE(replies.find(std::string("\r\n") + c.readBack + "\r\n"), std::string::npos) << replies;
    port->Write("conv\r>status\r");
    EXPECT_EQ(SentFrames(written), std::vector<std::string>{c.frame});
  }
}

TEST(TncPaths, SimulatedTncSendsViaNoneDirect) {
  VirtualClock clock(test::TestStart());
  SimTnc sim(clock, ParseSimTraffic("LOOP 100\nDIGI N0RPTR-1\n"), "sim:");
  sim.Write("\x03UN ZRP830 VIA NONE\rMYCALL N0CALL\rconv\r");
  EXPECT_EQ(sim.Unproto(), "ZRP830");
  sim.Read(1000);
  sim.Write(">direct\r");
  // Heard back only through a digipeater: sent direct, nothing comes back.
  std::string heard;
  for (int i = 0; i < 30; ++i) {
    clock.Advance(0.1);
    heard += sim.Read(sim.Waiting());
  }
  EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace zorp
