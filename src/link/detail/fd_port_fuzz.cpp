// Bytes on a plain descriptor port (the base of the tty, TCP and pseudo-terminal ports): a pipe or a
// socket pair made for each input, chosen by the first byte, with the rest cut into pieces the next
// few bytes choose (fuzz::Pieces). The port reads back exactly what was sent, what it writes reaches
// the far end unchanged (socket pair), and once the far end closes the port reads as gone, with a
// reason, and never blocks.
#include <sys/socket.h>

#include "fd_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  zorp::fuzz::Pieces pieces(in);
  const std::vector<std::string_view> split = pieces.Split(in.Rest());
  const bool socket = choice & 1;
  int fds[2];
  if (socket ? ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0
             : ::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
    return 0;  // out of descriptors: nothing to learn from this input
  // A pipe reads at fds[0] and is written at fds[1]; a socket pair is the same both ways.
  zorp::detail::FdPort port(fds[0], "fuzz");
  const int far = fds[1];
  zorp::fuzz::PassThrough(port, far, split);
  if (socket && !split.empty()) zorp::fuzz::Echo(port, far, split.back());
  ::close(far);
  zorp::fuzz::Check(zorp::fuzz::ReadPort(port, 1).empty(), "nothing more after the far end closed");
  zorp::fuzz::Check(!port.Alive() && !port.Failure().empty(), "a closed far end reads as gone, with a reason");
  return 0;
}
