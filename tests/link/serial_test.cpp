/*
 * Opens ports by name with OpenSerialDevice and checks them against real peers: the slave side of
 * a pty or a loopback TCP connection. PortNames supplies the devices behind COM1 to COM4, and a
 * failed open throws a TrapError whose number TrapNumber returns. Data crosses asynchronously, so
 * the tests read through ReadPort and ReadFd, which wait with a time limit. The port names
 * themselves are also checked, for the kind they have and for two names that mean one device.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/error_trap.h"
#include "link/serial_ports.h"

namespace zorp {
namespace {

// Waits (bounded) until fd has input; pty and socket data cross asynchronously.
bool WaitInput(int fd, int ms = 3000) {
  pollfd p{fd, POLLIN, 0};
  // poll also reports a hang-up or an error, so a peer that closes ends the wait just as input
  // does.
  return ::poll(&p, 1, ms) > 0;
}

// Reads from the port until want bytes arrived or nothing more comes.
std::string ReadPort(SerialPort& port, size_t want) {
  std::string got;
  while (got.size() < want && WaitInput(port.PollFd())) {
    int n = port.Waiting();
    // Ready but with nothing waiting means the line has ended; without this the loop would spin,
    // since poll would keep reporting it.
    if (n == 0) break;
    got += port.Read(n);
  }
  return got;
}

// May return more than want, because it takes whatever is there in pieces of up to 256 bytes.
std::string ReadFd(int fd, size_t want) {
  std::string got;
  char buf[256];
  while (got.size() < want && WaitInput(fd)) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

int TrapNumber(const std::function<void()>& step) {
  try {
    step();
  } catch (const TrapError& e) {
    return e.number;
  }
  // Zero stands for no error, so an open that succeeds fails the comparison with an expected
  // number.
  return 0;
}

TEST(SerialPorts, ComNamesMapToTheirConfiguredDevices) {
  // The array counts from 0, so COM1 is the first entry. Case, blanks around the name and one
  // closing colon make no difference, and the device text is trimmed. COM0, COM5 and COM1:: are
  // not in the scheme and come back as given.
  PortNames names{{"/dev/ttyS0", " tcp:tnc.local:8001 ", "pty", ""}};
  struct Row {
    const char* name;
    const char* device;
  } rows[] = {
      {"COM1:", "/dev/ttyS0"},
      {"com1", "/dev/ttyS0"},
      {"Com2:", "tcp:tnc.local:8001"},
      {" COM3: ", "pty"},
      {"COM4:", ""},
      {"COM5:", "COM5:"},
      {"COM0", "COM0"},
      {"/dev/ttyUSB3", "/dev/ttyUSB3"},
      {"COM1::", "COM1::"},
  };
  for (const auto& r : rows) EXPECT_EQ(PortDeviceName(r.name, names), r.device) << r.name;
}

TEST(SerialPorts, NamesThatCannotOpenGiveTheirErrorNumbers) {
  // COM1 has no device, COM2 is switched off, COM3 is simulated and COM4 points to a device that
  // does not exist. The first two give BadFileNumber and the last DeviceIO, the same as when the
  // device is named directly.
  PortNames names{{"", "NONE", "sim:", "/dev/zorp-no-such-device"}};
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("", 9600, names); }), err::BadFileNumber);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("none", 9600, names); }), err::BadFileNumber);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("COM1:", 9600, names); }), err::BadFileNumber);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("COM2", 9600, names); }), err::BadFileNumber);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("COM4:", 9600, names); }), err::DeviceIO);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("/dev/zorp-no-such-device", 9600, names); }), err::DeviceIO);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("printer", 9600, names); }), err::BadFileName);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("tcp:nohostport", 9600, names); }), err::BadFileName);
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("tcp:localhost:99999", 9600, names); }), err::BadFileName);
  // The device exists here, so it is the speed of 1234 that is refused.
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("/dev/null", 1234, names); }), err::IllegalCall);
}

TEST(SerialPorts, SimulatedNamesAreLeftToTheCaller) {
  PortNames names{{"", "", "sim:tnc2", ""}};
  // A null pointer without an exception tells the caller to provide the simulation, also when the
  // name is reached through COM3.
  EXPECT_EQ(OpenSerialDevice("sim:", 9600, names), nullptr);
  EXPECT_EQ(OpenSerialDevice("COM3:", 9600, names), nullptr);
}

TEST(SerialPty, CarriesBytesBothWaysWithAPeerOnTheSlave) {
  auto port = OpenSerialDevice("pty", 9600, {});
  ASSERT_NE(port, nullptr);
  ASSERT_EQ(port->Name().rfind("/dev/pts/", 0), 0u) << port->Name();
  EXPECT_TRUE(port->Alive());
  EXPECT_EQ(port->Waiting(), 0);
  EXPECT_EQ(port->Read(100), "");

  // O_NOCTTY keeps the pty from becoming the controlling terminal of the test, and O_NONBLOCK
  // keeps a read from hanging.
  int peer = ::open(port->Name().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(peer, 0);
  ASSERT_EQ(::write(peer, "cmd:\r", 5), 5);
  EXPECT_EQ(ReadPort(*port, 5), "cmd:\r");
  port->Write("MYCALL N0CALL\r");
  EXPECT_EQ(ReadFd(peer, 14), "MYCALL N0CALL\r");

  port->SetDtr(true);
  port->SetRts(false);
  EXPECT_FALSE(port->Dsr());
  ::close(peer);
  // The peer leaving is not the port going away: another one may attach.
  EXPECT_EQ(port->Waiting(), 0);
  EXPECT_TRUE(port->Alive());
}

TEST(SerialPty, OutputNobodyReadsNeitherBlocksNorFails) {
  // No peer opens the slave, so nothing drains the 12 * 4096 = 49152 bytes; a Write that waited
  // for room would hang the test.
  auto port = OpenSerialDevice("pty", 1200, {});
  std::string chunk(4096, 'x');
  // Three times what the line holds, so it fills more than once.
  for (int i = 0; i < 12; ++i) port->Write(chunk);
  EXPECT_TRUE(port->Alive());
}

TEST(SerialTty, AComNameOpensTheConfiguredDeviceRawAndWithoutHandshake) {
  auto pty = OpenSerialDevice("pty", 9600, {});
  PortNames names;
  // Index 1 is COM2. The first port stays open as the far end, so the test holds both sides of the
  // line.
  names.com[1] = pty->Name();
  auto port = OpenSerialDevice("com2:", 4800, names);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Name(), pty->Name());
  EXPECT_GE(port->PollFd(), 0);
  // A pty has no modem lines; setting them must not fail the port.
  port->SetDtr(true);
  port->SetRts(true);
  port->SetDtr(false);
  EXPECT_FALSE(port->Dsr());

  // Bytes that a cooked line would translate or swallow pass unchanged.
  std::string binary = "A\r\n\x03\x11\x13\x7f\xc0z";
  // The sample has the bytes a terminal line treats specially: carriage return and line feed, 03
  // for interrupt, 11 and 13 for flow control, and 7f for erase.
  port->Write(binary);
  EXPECT_EQ(ReadPort(*pty, binary.size()), binary);
  pty->Write(binary);
  EXPECT_EQ(ReadPort(*port, binary.size()), binary);
  EXPECT_TRUE(port->Alive());
}

TEST(SerialTty, ASecondOpenOfAHeldDeviceIsRefused) {
  auto pty = OpenSerialDevice("pty", 9600, {});
  PortNames names{{pty->Name(), "", "", ""}};
  auto first = OpenSerialDevice("COM1", 9600, names);
  // The hold lasts as long as the first port object; once it is reset, the same name opens again.
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice("COM1", 9600, names); }), err::DeviceFault);
  first.reset();
  EXPECT_NE(OpenSerialDevice("COM1", 9600, names), nullptr);
}

// A loopback listener for the TCP port to connect to.
class Listener {
 public:
  // Port 0 lets the system choose a free port, which Name then puts into the form OpenSerialDevice
  // takes.
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 1);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd_); }
  std::string Name() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
  int Accept() { return ::accept(fd_, nullptr, nullptr); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(SerialTcp, ExchangesBytesAndNoticesThePeerClosing) {
  Listener l;
  auto port = OpenSerialDevice(l.Name(), 9600, {});
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Name(), l.Name());
  int peer = l.Accept();
  ASSERT_GE(peer, 0);

  port->Write("N0CALL>ZIP:hello\r");
  EXPECT_EQ(ReadFd(peer, 17), "N0CALL>ZIP:hello\r");
  ASSERT_EQ(::write(peer, "cmd:", 4), 4);
  EXPECT_EQ(ReadPort(*port, 4), "cmd:");
  port->SetDtr(true);
  EXPECT_FALSE(port->Dsr());
  EXPECT_TRUE(port->Alive());

  // Bytes sent before the close are still delivered; then the port reads as gone.
  ASSERT_EQ(::write(peer, "bye", 3), 3);
  ::close(peer);
  EXPECT_EQ(ReadPort(*port, 3), "bye");
  // Gives the close time to arrive; the result does not matter, as the checks below decide.
  WaitInput(port->PollFd());
  EXPECT_EQ(port->Waiting(), 0);
  EXPECT_FALSE(port->Alive());
  EXPECT_EQ(port->Read(10), "");
  EXPECT_EQ(TrapNumber([&] { port->Write("x\r"); }), err::DeviceIO);
}

TEST(SerialTcp, AReadOfTheCloseAloneMarksThePortGone) {
  Listener l;
  auto port = OpenSerialDevice(l.Name(), 9600, {});
  ::close(l.Accept());
  // Unlike the test above, no call to Waiting comes first, so Read has to notice the close by
  // itself.
  ASSERT_TRUE(WaitInput(port->PollFd()));
  EXPECT_EQ(port->Read(10), "");
  EXPECT_FALSE(port->Alive());
}

TEST(SerialTcp, APeerThatAnswersLateGetsWhatWasWrittenMeanwhile) {
  // A listener whose queue is full drops further connection requests: the connect stays pending.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 0), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const std::string name = "tcp:127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  // Keeps the earlier connections open, since they are what fills the queue.
  std::vector<std::unique_ptr<SerialPort>> ports;
  bool pending = false;
  for (int i = 0; i < 8 && !pending; ++i) {
    ports.push_back(OpenSerialDevice(name, 9600, {}));
    // The loop stops at the first port that is not connected, so that one is the last in the list.
    pending = !ports.back()->Connected();
  }
  ASSERT_TRUE(pending);
  SerialPort& port = *ports.back();
  EXPECT_TRUE(port.Alive());
  EXPECT_EQ(port.Waiting(), 0);
  EXPECT_EQ(port.Read(10), "");
  // A login line written now waits for the connection instead of being lost.
  EXPECT_NO_THROW(port.Write("user N0CALL\r"));
  EXPECT_NO_THROW(port.Write("K1\r"));

  // The listener takes the queued connections; the pending one gets through at its next try.
  std::vector<int> accepted;
  bool connected = false;
  // Each turn empties the queue to make room and then asks the port again, because the system
  // repeats a dropped request only after a delay.
  for (int turn = 0; turn < 100 && !connected; ++turn) {
    while (WaitInput(fd, 50)) accepted.push_back(::accept(fd, nullptr, nullptr));
    connected = port.Connected();
  }
  ASSERT_TRUE(connected);
  while (WaitInput(fd, 200)) accepted.push_back(::accept(fd, nullptr, nullptr));
  const int late = accepted.back();  // connections are accepted in the order they were made
  EXPECT_EQ(ReadFd(late, 14), "user N0CALL\rK1\r");
  port.Write("next\r");
  EXPECT_EQ(ReadFd(late, 5), "next\r");
  for (int a : accepted) ::close(a);
  ::close(fd);
}

TEST(SerialPorts, KindsOfPortNames) {
  // None means no port is wanted, Unknown that the name fits no form. A tcp or net name needs both
  // host and port, and kiss: needs a wire behind it.
  const struct {
    const char* name;
    PortKind kind;
  } rows[] = {
      {"", PortKind::None},
      {" none ", PortKind::None},
      {"COM1:", PortKind::Com},
      {"com4", PortKind::Com},
      {"COM5:", PortKind::Unknown},
      {"/dev/ttyUSB0", PortKind::Device},
      {"/dev/serial/by-id/usb-FTDI-if00-port0", PortKind::Device},
      {"tcp:localhost:8001", PortKind::Tcp},
      {"TCP:[::1]:8001", PortKind::Tcp},
      {"tcp:localhost", PortKind::Unknown},
      {"pty", PortKind::Pty},
      {"sim:", PortKind::Sim},
      {"sim:DEMO\\T.SIM", PortKind::Sim},
      {"kiss:/dev/ttyUSB0", PortKind::Kiss},
      {"kiss:tcp:localhost:8001", PortKind::Kiss},
      {"KISS:pty", PortKind::Kiss},
      {"kiss:", PortKind::Unknown},
      {"net:feed.example.net:7000", PortKind::Net},
      {"net:x", PortKind::Unknown},
      {"printer", PortKind::Unknown},
      {"1", PortKind::Unknown},
  };
  for (const auto& r : rows) EXPECT_EQ(KindOfPortName(r.name), r.kind) << r.name;
}

TEST(SerialPorts, SameDeviceNamedTwice) {
  PortNames names{{"/dev/ttyS0", "", "/dev/ttyUSB0", ""}};
  EXPECT_TRUE(SameDevice("COM1:", "/dev/ttyS0", names));
  EXPECT_TRUE(SameDevice("tcp:LocalHost:8001", "TCP:localhost:8001", names));
  // One device through a symbolic link, as /dev/serial/by-id names are.
  auto pty = OpenSerialDevice("pty", 9600, {});
  // A link left over from an earlier run is removed first, or symlink would fail because the name
  // exists.
  const std::string link = ::testing::TempDir() + "zorp-by-id-link";
  ::unlink(link.c_str());
  ASSERT_EQ(::symlink(pty->Name().c_str(), link.c_str()), 0);
  EXPECT_TRUE(SameDevice(link, pty->Name(), names));
  ::unlink(link.c_str());
  EXPECT_FALSE(SameDevice("/dev/ttyUSB0", "/dev/ttyUSB1", names));
  // Opening "pty" makes a new pair, so two such names are two devices; NONE is no device at all
  // and cannot clash with itself.
  EXPECT_FALSE(SameDevice("pty", "pty", names));
  EXPECT_FALSE(SameDevice("NONE", "NONE", names));
  EXPECT_TRUE(SameDevice("tcp:nohost", "TCP:NOHOST", names));  // no form: compared as written
  EXPECT_FALSE(SameDevice("COM1:", "COM3:", names));
  // A KISS TNC is on the device it names.
  EXPECT_TRUE(SameDevice("kiss:COM3:", "/dev/ttyUSB0", names));
  EXPECT_TRUE(SameDevice("kiss:tcp:localhost:8001", "tcp:localhost:8001", names));
  EXPECT_FALSE(SameDevice("kiss:pty", "pty", names));
  EXPECT_FALSE(SameDevice("kiss:/dev/ttyUSB0", "/dev/ttyUSB1", names));
}

TEST(SerialTcp, ARefusedConnectionIsADeviceError) {
  std::string name;
  {
    // The inner block closes the listener before the open, so the name refers to a port nobody
    // listens on.
    Listener l;
    name = l.Name();
  }
  EXPECT_EQ(TrapNumber([&] { OpenSerialDevice(name, 9600, {}); }), err::DeviceIO);
}

}  // namespace
}  // namespace zorp
