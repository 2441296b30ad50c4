// Bytes from a peer of a "tcp:" port: the port connects to a listener on 127.0.0.1 that the target
// holds for the whole run, the accepted connection sends the input in pieces the input chooses
// (fuzz::Pieces) and reads back what the port writes; then it closes, politely or with a reset as
// the first byte says. The port reads back exactly what was sent, and a closed peer makes it gone,
// with a reason, without ever blocking the program.
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

#include "fd_link.h"
#include "link/serial_tcp.h"

namespace {

int Listener(int& port) {
  static int fd = -1, bound = 0;
  if (fd < 0) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      std::abort();
    bound = ntohs(a.sin_port);
  }
  port = bound;
  return fd;
}

int Accept(int listener) {
  pollfd p{listener, POLLIN, 0};
  if (::poll(&p, 1, zorp::fuzz::kLinkWaitMs) != 1) return -1;
  return ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  zorp::fuzz::Pieces pieces(in);
  const std::vector<std::string_view> split = pieces.Split(in.Rest());
  int number = 0;
  const int listener = Listener(number);
  std::unique_ptr<zorp::SerialPort> port = zorp::OpenTcp("127.0.0.1:" + std::to_string(number));
  const int peer = Accept(listener);
  zorp::fuzz::Check(peer >= 0, "the port connects to a listening peer");
  const long long deadline = zorp::detail::SteadyMs() + zorp::fuzz::kLinkWaitMs;
  while (!port->Connected() && port->Alive() && zorp::detail::SteadyMs() < deadline) ::poll(nullptr, 0, 5);
  zorp::fuzz::Check(port->Connected(), "an accepted connection reads as connected");
  zorp::fuzz::PassThrough(*port, peer, split);
  if (!split.empty()) zorp::fuzz::Echo(*port, peer, split.front());
  if (choice & 1) {
    // A reset: the peer vanished (a crashed server, a dropped route).
    linger hard{1, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  }
  ::close(peer);
  zorp::fuzz::Check(zorp::fuzz::ReadPort(*port, 1).empty(), "nothing more after the peer closed");
  zorp::fuzz::Check(!port->Alive() && !port->Failure().empty(), "a closed peer makes the port gone, with a reason");
  return 0;
}
