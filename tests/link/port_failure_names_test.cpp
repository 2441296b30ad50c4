// A port's failures name it as the operator typed it: a network feed is "net:...", never the TCP
// wire under it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "base/error_trap.h"
#include "link/serial_ports.h"

namespace zorp {
namespace {

// A loopback port; listening, or (closed at once) one that refuses every connection.
class LoopbackPort {
 public:
  // Binds to port 0, so the system picks a free one and getsockname tells which. Without a
  // listener on it, a loopback connection is refused at once.
  explicit LoopbackPort(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (listening) {
      ::listen(fd_, 1);
    } else {
      ::close(fd_);
      // Keeps the destructor from closing the number a second time, when it may already belong to
      // another descriptor.
      fd_ = -1;
    }
  }
  ~LoopbackPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  int Accept() { return ::accept(fd_, nullptr, nullptr); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

std::string OpenFailure(const std::string& name) {
  try {
    OpenSerialDevice(name, 9600, {});
  } catch (const TrapError& e) {
    return e.detail;
  }
  // A text no failure has, so an open that succeeds unexpectedly shows up in the comparison.
  return "<opened>";
}

TEST(PortFailureNames, ARefusalNamesThePortAsTyped) {
  LoopbackPort refusing(false);
  // The prefixes differ in case because the message must repeat the name letter for letter, not a
  // normalised form.
  for (const std::string kind : {"net:", "NET:", "tcp:", "Tcp:"}) {
    const std::string typed = kind + refusing.Address();
    SCOPED_TRACE(typed);
    EXPECT_EQ(OpenFailure(typed), typed + ": Connection refused");
  }
}

TEST(PortFailureNames, AFeedWhosePeerHangsUpNamesTheFeed) {
  LoopbackPort listening(true);
  const std::string typed = "net:" + listening.Address();
  auto port = OpenSerialDevice(typed, 9600, {});
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Name(), typed);
  const int peer = listening.Accept();
  ASSERT_GE(peer, 0);
  ::close(peer);
  // Waits about two seconds at most, as the close takes a moment to arrive.
  for (int i = 0; i < 200 && port->Alive(); ++i) {
    port->Connected();
    // Asks for one byte more than is waiting, so that the read is never for zero bytes and can
    // meet the end of the connection.
    port->Read(port->Waiting() + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(port->Alive());
  EXPECT_EQ(port->Failure(), typed + ": the other end closed the connection");
}

}  // namespace
}  // namespace zorp
