// A TCP connection as a serial line: connecting in the background, the socket tuned, errors mapped.
#include "link/serial_tcp.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "base/error_trap.h"
#include "link/detail/fd_port.h"

namespace zorp {

namespace {

// A peer that neither accepts nor refuses within this long counts as not answering.
constexpr long long kConnectTimeoutMs = 10000;
// What is written while the connection is being made waits for it, up to this much.
constexpr std::size_t kHeldCap = 64 * 1024;

void TuneSocket(int fd) {
  // Packets are short lines that must leave at once, not wait to be coalesced.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
}

// The connection is made in the background: the port exists at once and reads as not connected
// until the peer answers; a refusal or a peer that does not answer in time makes it gone, with the
// system's reason. Bytes written meanwhile (a feed's login, a KISS TNC's parameters) are held and go
// out first once it is made.
class TcpPort : public detail::FdPort {
 public:
  TcpPort(int fd, std::string name, bool connecting)
      : FdPort(fd, std::move(name)), connecting_(connecting), deadline_(detail::SteadyMs() + kConnectTimeoutMs) {
    if (!connecting_) TuneSocket(fd);
  }

  bool Connected() override {
    if (!connecting_) return Alive();
    if (!Alive()) return false;
    pollfd p{fd(), POLLOUT, 0};
    if (::poll(&p, 1, 0) > 0) {
      int e = 0;
      socklen_t len = sizeof e;
      if (::getsockopt(fd(), SOL_SOCKET, SO_ERROR, &e, &len) != 0) e = errno;
      if (e != 0) return Fail(e);
      connecting_ = false;
      TuneSocket(fd());
      std::string held;
      held.swap(held_);
      if (!held.empty()) FdPort::Write(held);
      return Alive();
    }
    if (detail::SteadyMs() >= deadline_) return Fail(ETIMEDOUT);
    return false;
  }
  int Waiting() override { return Connected() ? FdPort::Waiting() : 0; }
  std::string Read(int max) override { return Connected() ? FdPort::Read(max) : std::string(); }
  void Write(std::string_view bytes) override {
    if (connecting_ && Alive() && !Connected()) {
      held_.append(bytes.substr(0, kHeldCap - std::min(kHeldCap, held_.size())));
      return;
    }
    FdPort::Write(bytes);
  }

 protected:
  long WriteSome(const char* data, std::size_t n) override {
    return ::send(fd(), data, n, MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  bool EndOfStreamMeansGone() const override { return true; }

 private:
  bool Fail(int e) {
    held_.clear();
    MarkGone(std::strerror(e));
    return false;
  }
  bool connecting_ = false;
  long long deadline_ = 0;
  std::string held_;
};

bool SplitAddress(std::string_view address, std::string& host, std::string& port) {
  auto colon = address.rfind(':');
  if (colon == std::string_view::npos) return false;
  host = std::string(address.substr(0, colon));
  port = std::string(address.substr(colon + 1));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  int p = std::stoi(port);
  return p >= 1 && p <= 65535;
}

int ConnectErrorNumber(int e) {
  if (e == ETIMEDOUT) return err::DeviceTimeout;
  if (e == ECONNREFUSED || e == ENETUNREACH || e == EHOSTUNREACH || e == ECONNRESET) return err::DeviceIO;
  return err::DeviceFault;
}

}  // namespace

bool IsTcpAddress(std::string_view address) {
  std::string host, port;
  return SplitAddress(address, host, port);
}

std::unique_ptr<SerialPort> OpenTcp(std::string_view address, std::string name) {
  if (name.empty()) name = "tcp:" + std::string(address);
  std::string host, port;
  if (!SplitAddress(address, host, port)) throw TrapError{err::BadFileName, name + ": not host:port"};

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    throw TrapError{err::DeviceIO, name + ": " + ::gai_strerror(rc)};
  }
  // The first address that does not refuse at once is the one connected to, in the background.
  int fd = -1;
  int lastError = ECONNREFUSED;
  bool connecting = false;
  for (addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next) {
    fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
      lastError = errno;
      continue;
    }
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) break;
    lastError = errno;
    if (lastError == EINPROGRESS) {
      // A peer on this machine answers at once: a refusal is then known now, not a turn later.
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 0) <= 0) {
        connecting = true;
        break;
      }
      int e = 0;
      socklen_t len = sizeof e;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &e, &len) != 0) e = errno;
      if (e == 0) break;
      lastError = e;
    }
    ::close(fd);
    fd = -1;
  }
  ::freeaddrinfo(found);
  if (fd < 0) throw TrapError{ConnectErrorNumber(lastError), name + ": " + std::strerror(lastError)};
  return std::make_unique<TcpPort>(fd, name, connecting);
}

}  // namespace zorp
