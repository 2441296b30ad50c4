// A non-blocking descriptor as a port: reads in blocks that never throw, writes bounded in time.
#include "link/detail/fd_port.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/error_trap.h"

namespace zorp::detail {

namespace {

// Caps the buffer a single Read allocates, however large max is; bytes beyond it stay queued for
// the next call.
constexpr int kReadChunk = 65536;

bool Transient(int e) { return e == EAGAIN || e == EWOULDBLOCK || e == EINTR; }

}  // namespace

long long SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

FdPort::FdPort(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

// The first reason sticks: once the port is gone with a reason recorded, later calls leave the
// text alone. The descriptor stays open until the destructor.
void FdPort::MarkGone(std::string_view why) {
  if (alive_ || failure_.empty()) {
    failure_ = name_ + ": " + std::string(why.empty() ? std::string_view("the device has gone") : why);
  }
  alive_ = false;
}

FdPort::~FdPort() {
  if (fd_ >= 0) ::close(fd_);
}

int FdPort::Waiting() {
  int n = 0;
  // Queued bytes are reported before any hang-up is looked for, so what the other end sent before
  // closing can still be read.
  if (::ioctl(fd_, FIONREAD, &n) == 0 && n > 0) return n;
  // Nothing counted: find out whether that is quiet or a device that has gone.
  pollfd p{fd_, static_cast<short>(POLLIN | POLLRDHUP), 0};
  if (::poll(&p, 1, 0) > 0) {
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL | POLLRDHUP)) {
      MarkGone(EndOfStreamMeansGone() ? "the other end closed the connection" : "the device has gone");
    } else if ((p.revents & POLLIN) && EndOfStreamMeansGone()) {
      char c;
      // Readable with nothing counted may be an end of stream or bytes that have just arrived.
      // Peeking leaves such bytes in place for Read, and only a result of 0 means closed.
      if (::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0) MarkGone("the other end closed the connection");
    }
  }
  return 0;
}

std::string FdPort::Read(int max) {
  if (max <= 0) return "";
  std::string buf(static_cast<std::size_t>(std::min(max, kReadChunk)), '\0');
  for (;;) {
    ssize_t n = ::read(fd_, buf.data(), buf.size());
    if (n > 0) {
      buf.resize(static_cast<std::size_t>(n));
      return buf;
    }
    if (n == 0) {
      if (EndOfStreamMeansGone()) MarkGone("the other end closed the connection");
      return "";
    }
    // A signal interrupted the read before any data came, so it is simply tried again; other
    // transient errors return empty with the port still alive.
    if (errno == EINTR) continue;
    if (!Transient(errno)) MarkGone(std::strerror(errno));
    return "";
  }
}

long FdPort::WriteSome(const char* data, std::size_t n) { return ::write(fd_, data, n); }

bool FdPort::WaitWritable(long long deadlineMs) {
  for (;;) {
    // The time left is worked out afresh on each pass, so repeated signals cannot stretch the wait
    // beyond the deadline.
    long long left = deadlineMs - SteadyMs();
    if (left <= 0) return false;
    pollfd p{fd_, POLLOUT, 0};
    int r = ::poll(&p, 1, static_cast<int>(left));
    if (r > 0) return true;  // writable, or an error the next write reports
    if (r == 0) return false;
    if (errno != EINTR) return true;
  }
}

// Writes what the descriptor takes, then waits for room and goes on with the rest. A throw can
// therefore come after part of the bytes has already gone out.
void FdPort::Write(std::string_view bytes) {
  if (!alive_) throw TrapError{err::DeviceIO, name_ + ": device has gone"};
  bool stalled = false;  // a second stall without progress in between is a real failure
  long long deadline = SteadyMs() + WriteTimeoutMs();
  while (!bytes.empty()) {
    long n = WriteSome(bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = SteadyMs() + WriteTimeoutMs();  // progress restarts the time-out
      stalled = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && !Transient(errno)) {
      // errno is saved first because the string work in MarkGone may change it before the
      // exception text is built.
      int e = errno;
      MarkGone(std::strerror(e));
      throw TrapError{err::DeviceIO, name_ + ": " + std::strerror(e)};
    }
    if (WaitWritable(deadline)) continue;
    // WriteStalled gets one chance per stall to make room. With the default 2000 ms and an
    // override returning true, the write gives up after about 4 seconds without progress.
    if (!stalled && WriteStalled()) {
      stalled = true;
      deadline = SteadyMs() + WriteTimeoutMs();
      continue;
    }
    // A time-out does not mark the port gone, so a later Write may try again.
    throw TrapError{err::DeviceTimeout, name_ + ": write timed out"};
  }
}

}  // namespace zorp::detail
