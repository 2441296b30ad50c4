// Bytes through a real descriptor, for the readers that only work on one (the fd port, the TCP
// connection, the pseudo-terminal): the target holds the far end, writes each piece there and reads
// it back through the port. Every wait is bounded, so a port that stops reading ends the run with a
// finding rather than holding it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "link/detail/fd_port.h"

namespace zorp::fuzz {

constexpr int kLinkWaitMs = 2000;

// Writes all of bytes to a non-blocking fd, waiting for room; false when it takes none in time.
inline bool WriteAll(int fd, std::string_view bytes) {
  const long long deadline = detail::SteadyMs() + kLinkWaitMs;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    if (detail::SteadyMs() > deadline) return false;
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, 20);
  }
  return true;
}

// What the far end reads, until it has want bytes or nothing more comes in time.
inline std::string ReadFd(int fd, size_t want) {
  std::string got;
  const long long deadline = detail::SteadyMs() + kLinkWaitMs;
  char buf[4096];
  while (got.size() < want && detail::SteadyMs() <= deadline) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      got.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 20);
  }
  return got;
}

// What the port reads as the main loop reads it (Waiting, then Read of that much), until it has want
// bytes or nothing more comes in time.
inline std::string ReadPort(SerialPort& port, size_t want) {
  std::string got;
  const long long deadline = detail::SteadyMs() + kLinkWaitMs;
  while (got.size() < want && port.Alive() && detail::SteadyMs() <= deadline) {
    const int waiting = port.Waiting();
    if (waiting > 0) {
      const std::string piece = port.Read(waiting);
      Check(piece.size() <= static_cast<size_t>(waiting), "a read takes no more than it was asked");
      got += piece;
      continue;
    }
    pollfd p{port.PollFd(), POLLIN, 0};
    ::poll(&p, 1, 20);
  }
  return got;
}

// Each piece written at the far end and read through the port before the next: the port must give
// back exactly the bytes sent, in order, however they were cut.
inline void PassThrough(SerialPort& port, int far, const std::vector<std::string_view>& pieces) {
  for (std::string_view piece : pieces) {
    Check(WriteAll(far, piece), "the far end takes the piece");
    Check(ReadPort(port, piece.size()) == piece, "the port reads back what was sent");
  }
}

// What the port writes reaches the far end unchanged.
inline void Echo(SerialPort& port, int far, std::string_view bytes) {
  port.Write(bytes);
  Check(ReadFd(far, bytes.size()) == bytes, "the far end reads what the port wrote");
}

inline void NonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace zorp::fuzz
