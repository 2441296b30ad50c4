// A serial device that is a non-blocking file descriptor: the common ground of the tty, the TCP socket
// and the pseudo-terminal. Reads never block and never throw (a device that has gone away reads as
// empty and reports !Alive()); writes wait a bounded time for room and throw TrapError when they fail.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/platform.h"

namespace zorp::detail {

class FdPort : public SerialPort {
 public:
  // Takes ownership of fd, which must already be non-blocking.
  FdPort(int fd, std::string name);
  ~FdPort() override;
  FdPort(const FdPort&) = delete;
  FdPort& operator=(const FdPort&) = delete;

  std::string Name() const override { return name_; }
  int Waiting() override;
  std::string Read(int max) override;
  // Throws TrapError{57} when the device fails or is gone, {24} when it takes no bytes for the
  // write time-out.
  void Write(std::string_view bytes) override;
  int PollFd() const override { return fd_; }
  bool Alive() const override { return alive_; }
  std::string Failure() const override { return failure_; }

 protected:
  int fd() const { return fd_; }
  // The device has gone; why names the reason (the system's words) when one is known.
  void MarkGone(std::string_view why = {});
  // write(2) by default; sockets send without raising SIGPIPE.
  virtual long WriteSome(const char* data, std::size_t n);
  // Whether a read of zero bytes means the other end closed (a socket) or just nothing (a tty).
  virtual bool EndOfStreamMeansGone() const { return false; }
  // Called when a write has waited the whole time-out without progress; may make room (a
  // pseudo-terminal drops input nobody reads). Returns true when another try is worth it.
  virtual bool WriteStalled() { return false; }
  // How long a write waits for room before it gives up or calls WriteStalled.
  virtual long long WriteTimeoutMs() const { return 2000; }

 private:
  // Waits for room to write until deadlineMs (a steady-clock time in ms); false on time-out.
  bool WaitWritable(long long deadlineMs);
  int fd_ = -1;
  std::string name_;
  bool alive_ = true;
  std::string failure_;
};

// Monotonic milliseconds, for bounded waits.
long long SteadyMs();

}  // namespace zorp::detail
