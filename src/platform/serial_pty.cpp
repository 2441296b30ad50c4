#include "platform/serial_pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/error_trap.h"
#include "platform/detail/fd_port.h"
#include "platform/detail/tty_speed.h"

namespace zorp {

namespace {

class PtyPort : public detail::FdPort {
 public:
  PtyPort(int master, int slave, std::string slaveName) : FdPort(master, std::move(slaveName)), slave_(slave) {}
  ~PtyPort() override { ::close(slave_); }

 protected:
  // Output that fills the line while no peer reads is stale: drop it and go on.
  bool WriteStalled() override { return ::tcflush(slave_, TCIFLUSH) == 0; }
  // A peer that reads at all empties the line quickly; a full line usually means nobody is there.
  long long WriteTimeoutMs() const override { return 250; }

 private:
  int slave_ = -1;
};

[[noreturn]] void Fail(const char* what, int master) {
  int e = errno;
  if (master >= 0) ::close(master);
  throw TrapError{err::DeviceFault, std::string("pty: ") + what + ": " + std::strerror(e)};
}

}  // namespace

std::unique_ptr<SerialPort> OpenPty(int baud) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0) Fail("posix_openpt", -1);
  if (::grantpt(master) != 0) Fail("grantpt", master);
  if (::unlockpt(master) != 0) Fail("unlockpt", master);
  char path[128];
  if (::ptsname_r(master, path, sizeof path) != 0) Fail("ptsname", master);
  int slave = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) Fail("open slave", master);

  termios t{};
  if (::tcgetattr(slave, &t) == 0) {
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // The speed means nothing on a pty, but a peer that asks sees the one the program uses.
    speed_t s{};
    if (detail::TtySpeed(baud, s)) {
      ::cfsetispeed(&t, s);
      ::cfsetospeed(&t, s);
    }
    ::tcsetattr(slave, TCSANOW, &t);
  }
  std::fprintf(stderr, "zorp: pseudo-terminal %s\n", path);
  return std::make_unique<PtyPort>(master, slave, path);
}

}  // namespace zorp
