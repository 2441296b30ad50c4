// A serial device node opened raw 8N1, its settings restored on close, open errors mapped.
#include "link/serial_tty.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error_trap.h"
#include "link/detail/fd_port.h"
#include "link/detail/tty_speed.h"

namespace zorp {

namespace {

int OpenErrorNumber(int e) {
  return (e == ENOENT || e == ENXIO || e == ENODEV || e == ENOTDIR) ? err::DeviceIO : err::DeviceFault;
}

class TtyPort : public detail::FdPort {
 public:
  TtyPort(int fd, const std::string& path, const termios* original) : FdPort(fd, path), isTty_(original != nullptr) {
    if (original) original_ = *original;
  }
  ~TtyPort() override {
    // Let queued output (the TNC's restore commands) leave at the speed it was written with.
    if (isTty_) ::tcsetattr(fd(), TCSADRAIN, &original_);
  }
  void SetDtr(bool on) override { ModemLine(TIOCM_DTR, on); }
  void SetRts(bool on) override { ModemLine(TIOCM_RTS, on); }
  bool Dsr() override {
    int bits = 0;
    if (!isTty_ || ::ioctl(fd(), TIOCMGET, &bits) != 0) return false;
    return (bits & TIOCM_DSR) != 0;
  }

 private:
  // Adapters without modem lines refuse these; that is not a failure of the port.
  void ModemLine(int bit, bool on) {
    if (!isTty_) return;
    if (::ioctl(fd(), on ? TIOCMBIS : TIOCMBIC, &bit) != 0 && (errno == EIO || errno == ENXIO)) MarkGone();
  }
  bool isTty_ = false;
  termios original_{};
};

}  // namespace

std::unique_ptr<SerialPort> OpenTty(const std::string& path, int baud) {
  speed_t speed{};
  if (!detail::TtySpeed(baud, speed)) throw TrapError{err::IllegalCall, path + ": unsupported speed"};
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    // Serial devices belong to the dialout group on Linux; the usual cause is worth naming.
    const std::string hint = e == EACCES ? std::string(" \u2014 add your user to the dialout group") : std::string();
    throw TrapError{OpenErrorNumber(e), path + ": " + std::strerror(e) + hint};
  }
  // Two programs feeding one TNC garble both; refuse a device another program holds.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    throw TrapError{err::DeviceFault, path + ": in use by another program"};
  }
  termios original{};
  if (::tcgetattr(fd, &original) != 0) {
    return std::make_unique<TtyPort>(fd, path, nullptr);
  }
  termios raw = original;
  ::cfmakeraw(&raw);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  raw.c_cflag |= CS8 | CLOCAL | CREAD;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ::cfsetispeed(&raw, speed);
  ::cfsetospeed(&raw, speed);
  if (::tcsetattr(fd, TCSANOW, &raw) != 0) {
    int e = errno;
    ::close(fd);
    throw TrapError{err::DeviceFault, path + ": " + std::strerror(e)};
  }
  return std::make_unique<TtyPort>(fd, path, &original);
}

}  // namespace zorp
