// SIGTERM, SIGHUP and SIGINT noted by a handler that wakes the idle wait, taken as a close request.
#include "platform/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "base/error_trap.h"
#include "base/platform.h"

namespace zorp {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;
int wakePipe[2] = {-1, -1};

// Only async-signal-safe work: note the signal and make the wake-up descriptor readable.
void OnQuitSignal(int sig) {
  const int saved = errno;
  pendingSignal = sig;
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void InstallQuitSignals() {
  // Non-blocking, so a full pipe cannot hang the handler and the drain loop ends once it is empty.
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once with EINTR
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &sa, nullptr);
}

int TakeQuitSignal() {
  if (pendingSignal == 0) return 0;
  const int sig = pendingSignal;
  pendingSignal = 0;
  if (wakePipe[0] >= 0) {
    char drain[64];
    while (::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  return sig;
}

int QuitSignalFd() { return wakePipe[0]; }

void Platform::CloseRequested() {
  // closing_ is not set here: until SetClosing runs, each request throws ProgramEnd{true}.
  if (!closing_) throw ProgramEnd{true};
  endNow_ = true;
  throw ProgramEnd{false};
}

}  // namespace zorp
