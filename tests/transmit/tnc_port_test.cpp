#include "transmit/tnc_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/error_trap.h"
#include "link/serial_ports.h"
#include "transmit/tnc.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

// A device that can be pulled out: once gone it reads nothing, and writes fail (a dropped TCP peer
// fails its writes before it is seen to be gone, a pulled adapter is seen gone first).
class PullablePort : public SerialPort {
 public:
  PullablePort(std::string& written, bool& gone, bool& seenGone)
      : written_(written), gone_(gone), seenGone_(seenGone) {}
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
    TxRig r;
    std::string written;
    bool gone = false, seen = false;
    r.z.tnc.Port1 =
        std::make_unique<HeldPort>(r.z, 1, "COM1:", 4800, std::make_unique<PullablePort>(written, gone, seen));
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
    r.platform.virtualClock().Advance(HeldPort::RetrySeconds);
    const int opens = r.tnc().opens;
    r.tnc().input = "K1ABC>ZORP:x\r";
    EXPECT_EQ(r.z.tnc.Port1->Waiting(), 13);
    EXPECT_EQ(r.tnc().opens, opens + 1);
    // The TNC that came back was set up again, from command mode to converse, before anything else.
    ASSERT_FALSE(r.Lines().empty());
    EXPECT_EQ(r.Lines().front().substr(0, 3), "\x03\x03\x03");
    EXPECT_EQ(r.Lines().back(), "conv");
    EXPECT_FALSE(r.z.tnc.InitDue);
    r.Forget();
    SendPacket(r.z, 1, ">three");
    EXPECT_EQ(r.Out(), ">three\r");
  }
}

TEST(HeldPort, RetriesAreSpacedAndTheDeviceLinesComeBack) {
  TxRig r;
  const int opens = r.tnc().opens;
  r.tnc().failOpen = true;
  auto held = HoldPort(r.z, 2, "COM1:", "4800");
  ASSERT_TRUE(held);
  EXPECT_EQ(r.TopSlot(), "Device port not open");
  held->SetDtr(true);
  held->SetRts(false);
  for (int i = 0; i < 5; ++i) {
    held->Waiting();
    r.platform.virtualClock().Advance(1);
  }
  EXPECT_EQ(r.tnc().opens, opens);  // within the retry period nothing is tried
  r.platform.virtualClock().Advance(HeldPort::RetrySeconds);
  held->Write("x");
  EXPECT_EQ(r.tnc().opens, opens + 1);
  EXPECT_TRUE(r.tnc().dtr);
  EXPECT_FALSE(r.tnc().rts);
  EXPECT_EQ(r.Out(), "x");
}

// The virtual platform with real ports behind it, for a TNC on a TCP connection.
class RealPortsPlatform : public VirtualPlatform {
 public:
  RealPortsPlatform() : VirtualPlatform(test::TestStart(), std::make_unique<test::MemoryFiles>()) {}
  std::unique_ptr<SerialPort> OpenPort(std::string_view name, int baud) override {
    return OpenSerialDevice(name, baud, {});
  }
};

// A networked TNC on the loopback interface: it takes connections and reads what it is sent.
class LoopbackTnc {
 public:
  LoopbackTnc() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 2);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackTnc() {
    if (peer_ >= 0) ::close(peer_);
    ::close(fd_);
  }
  std::string Name() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
  void Accept() { peer_ = ::accept(fd_, nullptr, nullptr); }
  void HangUp() {
    ::close(peer_);
    peer_ = -1;
  }
  // What arrives within about a second, up to n bytes.
  std::string Read(size_t n) {
    std::string got;
    for (int i = 0; i < 100 && got.size() < n; ++i) {
      pollfd p{peer_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      char buf[256];
      const ssize_t k = ::read(peer_, buf, sizeof buf);
      if (k <= 0) break;
      got.append(buf, static_cast<size_t>(k));
    }
    return got;
  }

 private:
  int fd_ = -1, peer_ = -1, port_ = 0;
};

TEST(HeldPort, DroppedTcpTncIsLostQuietlyAndReconnected) {
  LoopbackTnc tnc;
  RealPortsPlatform platform;
  Zorp z(platform);
  z.stn.Line(0) = PadTo("N0CALL", 80);
  z.set.TncPortOn = -1;
  z.set.TNCport = tnc.Name();
  z.set.NetMode = -1;  // no set-up conversation: only the packets travel
  OpenPorts(z);
  ASSERT_TRUE(z.tnc.Port1 && z.tnc.Port1->Alive());
  tnc.Accept();
  SendPacket(z, 1, ">one");
  EXPECT_EQ(tnc.Read(16), "N0CALL>AIR:>one\r");

  tnc.HangUp();
  // The loss shows on a read or on a failing write, whichever comes first; nothing escapes.
  for (int i = 0; i < 200 && z.tnc.Port1->Alive(); ++i) {
    EXPECT_NO_THROW(SendPacket(z, 1, ">lost"));
    EXPECT_NO_THROW(z.tnc.Port1->Waiting());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(z.tnc.Port1->Alive());
  EXPECT_EQ(RTrim(z.io.screen().RowText(1).substr(60)), "TNC port lost");

  platform.virtualClock().Advance(HeldPort::RetrySeconds);
  EXPECT_EQ(z.tnc.Port1->Waiting(), 0);  // reconnects
  tnc.Accept();
  SendPacket(z, 1, ">two");
  EXPECT_EQ(tnc.Read(16), "N0CALL>AIR:>two\r");
}

// What a peer on a pseudo-terminal's slave reads within about a second, until it has seen until.
std::string ReadUntil(int fd, std::string_view until) {
  std::string got;
  for (int i = 0; i < 100 && got.find(until) == std::string::npos; ++i) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    char buf[512];
    const ssize_t k = ::read(fd, buf, sizeof buf);
    if (k > 0) got.append(buf, static_cast<size_t>(k));
  }
  return got;
}

TEST(HeldPort, PseudoTerminalWaitsForItsPeerAndSetsTheTncUpAtEveryAttach) {
  RealPortsPlatform platform;
  {
    auto init = platform.files().Open("SYSTEM\\InitTAPR.TNC", TextFile::Mode::Output);
    init->PrintLine("* a comment");
    init->PrintLine("ECHO OFF");
    init->Close();
  }
  Zorp z(platform);
  z.trap.Installed = true;
  z.stn.Line(0) = PadTo("N0CALL", 80);
  z.set.TncPortOn = -1;
  z.set.TNCport = "pty";
  OpenPorts(z);
  ASSERT_TRUE(z.tnc.Port1);
  const std::string name = z.tnc.Port1->Name();
  ASSERT_TRUE(name.starts_with("/dev/pts/")) << name;
  // Nobody attached: the set-up waits, the operator is told where to attach, nothing is sent.
  EXPECT_FALSE(z.tnc.Port1->Alive());
  EXPECT_TRUE(z.tnc.InitDue);
  EXPECT_EQ(z.tnc.PortProblem[0], name + " (pty): waiting for a program to attach");
  EXPECT_EQ(TncPortMark(z), " NO TNC");
  SendPacket(z, 1, ">nobody");

  for (int attach = 1; attach <= 2; ++attach) {
    SCOPED_TRACE(attach);
    const int peer = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(peer, 0);
    EXPECT_EQ(z.tnc.Port1->Waiting(), 0);  // sees the peer and sets the TNC up first
    EXPECT_TRUE(z.tnc.Port1->Alive());
    EXPECT_EQ(z.tnc.Port1->Name(), name);  // the same pseudo-terminal for the whole run
    EXPECT_EQ(z.tnc.PortProblem[0], "");
    EXPECT_EQ(TncPortMark(z), " TNC " + name);
    const std::string setUp = ReadUntil(peer, "conv\r");
    EXPECT_EQ(setUp.substr(0, 3), "\x03\x03\x03");
    EXPECT_NE(setUp.find("ECHO OFF\r"), std::string::npos);
    EXPECT_NE(setUp.find("MYCALL N0CALL\r"), std::string::npos);
    EXPECT_TRUE(setUp.ends_with("conv\r")) << setUp;
    EXPECT_EQ(setUp.find(">nobody"), std::string::npos);
    SendPacket(z, 1, ">hello");
    EXPECT_EQ(ReadUntil(peer, "\r"), ">hello\r");
    ASSERT_EQ(::write(peer, "K1ABC>ZORP:x\r", 13), 13);
    EXPECT_EQ(ReadTncLine(z, 1), "K1ABC>ZORP:x");

    ::close(peer);
    EXPECT_EQ(z.tnc.Port1->Waiting(), 0);
    EXPECT_FALSE(z.tnc.Port1->Alive());
    EXPECT_EQ(z.tnc.PortProblem[0], name + " (pty): waiting for a program to attach");
  }
}

}  // namespace
}  // namespace zorp
