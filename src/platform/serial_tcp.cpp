/*
 * Lets a TCP connection serve as a serial port. OpenTcp splits and resolves the address, then
 * tries the results in turn until ConnectBefore gets a connection, which TcpPort takes over. A
 * failed attempt travels back as errno and becomes a trap number only in OpenTcp.
 */
#include "platform/serial_tcp.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/error_trap.h"
#include "platform/detail/fd_port.h"

namespace zorp {

namespace {

// One allowance for all the addresses of a host, counted from the end of the name lookup: if the
// first is refused after 1000 ms, the next has 2000 ms left.
constexpr long long kConnectTimeoutMs = 3000;

class TcpPort : public detail::FdPort {
 public:
  using FdPort::FdPort;

 protected:
  // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
  // by default ends the program.
  long WriteSome(const char* data, std::size_t n) override {
    return ::send(fd(), data, n, MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  bool EndOfStreamMeansGone() const override { return true; }
};

bool SplitAddress(std::string_view address, std::string& host, std::string& port) {
  // The last colon is the separator, since an IPv6 host has colons of its own: "[::1]:8001" splits
  // into "[::1]" and "8001", and the host then loses its brackets.
  auto colon = address.rfind(':');
  if (colon == std::string_view::npos) return false;
  host = std::string(address.substr(0, colon));
  port = std::string(address.substr(colon + 1));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // At most five characters, all digits, keep std::stoi from throwing; 99999 still converts and
  // fails the range check.
  if (host.empty() || port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  int p = std::stoi(port);
  return p >= 1 && p <= 65535;
}

// Connects one socket to one address before deadlineMs; returns the descriptor or -1 with errno set
// (ETIMEDOUT when the time ran out).
int ConnectBefore(const addrinfo& ai, long long deadlineMs) {
  int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
  if (fd < 0) return -1;
  if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) return fd;
  if (errno != EINPROGRESS) {
    // Kept aside because close may overwrite errno.
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  for (;;) {
    // Worked out anew on each pass, so interrupting signals cannot stretch the deadline.
    long long left = deadlineMs - detail::SteadyMs();
    pollfd p{fd, POLLOUT, 0};
    int r = left > 0 ? ::poll(&p, 1, static_cast<int>(left)) : 0;
    if (r < 0 && errno == EINTR) continue;
    int e = ETIMEDOUT;
    if (r > 0) {
      socklen_t len = sizeof e;
      // A writable socket only shows that the attempt has ended; SO_ERROR tells how, with 0 for
      // connected.
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &e, &len) != 0) e = errno;
      if (e == 0) return fd;
    } else if (r < 0) {
      e = errno;
    }
    ::close(fd);
    errno = e;
    return -1;
  }
}

int ConnectErrorNumber(int e) {
  if (e == ETIMEDOUT) return err::DeviceTimeout;
  if (e == ECONNREFUSED || e == ENETUNREACH || e == EHOSTUNREACH || e == ECONNRESET) return err::DeviceIO;
  return err::DeviceFault;
}

}  // namespace

std::unique_ptr<SerialPort> OpenTcp(std::string_view address) {
  std::string name = "tcp:" + std::string(address);
  std::string host, port;
  if (!SplitAddress(address, host, port)) throw TrapError{err::BadFileName, name + ": not host:port"};

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    throw TrapError{err::DeviceIO, name + ": " + ::gai_strerror(rc)};
  }
  long long deadline = detail::SteadyMs() + kConnectTimeoutMs;
  int fd = -1;
  int lastError = ECONNREFUSED;
  for (addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next) {
    fd = ConnectBefore(*ai, deadline);
    if (fd < 0) lastError = errno;
    // Once the shared deadline has passed, the remaining addresses would have no time to answer.
    if (lastError == ETIMEDOUT) break;
  }
  ::freeaddrinfo(found);
  if (fd < 0) throw TrapError{ConnectErrorNumber(lastError), name + ": " + std::strerror(lastError)};

  // Packets are short lines that must leave at once, not wait to be coalesced.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  return std::make_unique<TcpPort>(fd, name);
}

}  // namespace zorp
