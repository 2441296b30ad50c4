// Opening a pseudo-terminal whose slave another program attaches to, its name told on stderr.
#include "link/serial_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/error_trap.h"
#include "link/detail/fd_port.h"
#include "link/detail/tty_speed.h"

namespace zorp {

namespace {

// The master side of the pseudo-terminal. The slave is not held open: then the master reads as
// hung up exactly while no other program has the slave open, which is how "attached" is told from
// "nobody there". The line settings made at creation stay with the slave between attachments.
class PtyPort : public detail::FdPort {
 public:
  PtyPort(int master, std::string slaveName) : FdPort(master, std::move(slaveName)) {}

  bool Connected() override {
    pollfd p{fd(), POLLIN, 0};
    return ::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
  }
  // A hang-up here is a peer leaving, never the port going away: the base's rules do not apply.
  int Waiting() override {
    int n = 0;
    return Connected() && ::ioctl(fd(), FIONREAD, &n) == 0 && n > 0 ? n : 0;
  }
  std::string Read(int max) override {
    if (max <= 0 || !Connected()) return {};
    std::string buf(static_cast<std::size_t>(std::min(max, 65536)), '\0');
    const ssize_t n = ::read(fd(), buf.data(), buf.size());
    buf.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return buf;
  }
  // Output while nobody is attached is dropped: it would only wait for whoever attaches next.
  void Write(std::string_view bytes) override {
    if (Connected()) FdPort::Write(bytes);
  }

 protected:
  // Output that fills the line while the peer does not read is stale: drop it and go on.
  bool WriteStalled() override { return ::tcflush(fd(), TCOFLUSH) == 0; }
  // A peer that reads at all empties the line quickly; a full line usually means nobody reads.
  long long WriteTimeoutMs() const override { return 250; }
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
  // Opened once to make the line raw; closing it again leaves the master hung up until a peer comes.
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
  ::close(slave);
  std::fprintf(stderr, "zorp: pseudo-terminal %s\n", path);
  return std::make_unique<PtyPort>(master, path);
}

}  // namespace zorp
