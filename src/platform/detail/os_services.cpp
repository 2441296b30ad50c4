// The printer (a file or a command), the shell and the free-memory figure behind Files.
#include "platform/detail/os_services.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/error_trap.h"

extern char** environ;

namespace zorp::detail {

namespace {

[[noreturn]] void PrinterFault(const std::string& what) { throw TrapError{err::DeviceFault, what}; }

// A write may take only part of the text, so the loop sends the rest. A result of 0 counts as
// failure, which rules out looping forever.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Waits for pid, retrying on signals; the exit status, or -1.
int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// Blocks SIGPIPE for the scope and swallows one raised meanwhile, so a print command that quits early
// is a failed print rather than the end of the program.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe, &old_);
  }
  // A SIGPIPE still pending must be consumed before the old mask returns, or it would be delivered
  // at that moment. If the caller had already blocked the signal, it is left pending.
  ~SigpipeGuard() {
    sigset_t pipe, pending;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) && !sigismember(&old_, SIGPIPE)) {
      timespec zero{0, 0};
      ::sigtimedwait(&pipe, nullptr, &zero);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t old_{};
};

}  // namespace

void PrintToFile(const std::string& path, std::string_view text) {
  // Appending lets successive prints collect in the same file.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) PrinterFault(path + ": " + std::strerror(errno));
  bool ok = WriteAll(fd, text);
  int e = errno;
  if (::close(fd) != 0 && ok) ok = false;
  if (!ok) PrinterFault(path + ": " + std::strerror(e));
}

void PrintToCommand(const std::string& command, std::string_view text) {
  int fds[2];
  // Close-on-exec keeps the pipe's write end out of the command, which would otherwise hold it
  // open and never see the end of its input.
  if (::pipe2(fds, O_CLOEXEC) != 0) PrinterFault("printer pipe: " + std::string(std::strerror(errno)));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  // posix_spawn returns the error number itself, so rc is used instead of errno.
  if (rc != 0) {
    ::close(fds[1]);
    PrinterFault("printer command: " + std::string(std::strerror(rc)));
  }
  bool ok = false;
  {
    // The guard begins after the spawn, so the command does not inherit a blocked SIGPIPE.
    SigpipeGuard guard;
    ok = WriteAll(fds[1], text);
  }
  ::close(fds[1]);
  // The write end must be closed before this wait, or a command reading to the end of its input
  // would never finish. The child is reaped even when writing failed.
  int status = WaitFor(pid);
  if (!ok || status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    PrinterFault("printer command failed: " + command);
  }
}

void RunShell(const std::string& dir) {
  const char* shell = std::getenv("SHELL");
  std::string path = (shell && *shell) ? shell : "/bin/sh";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);

  const char* argv[] = {path.c_str(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, path.c_str(), &actions, &attr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc == 0) WaitFor(pid);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  if (rc == ENOMEM || rc == EAGAIN) throw TrapError{err::OutOfMemory, "shell: " + std::string(std::strerror(rc))};
  if (rc != 0) throw TrapError{err::FileNotFound, path + ": " + std::strerror(rc)};
}

long AvailableMemory() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    long kb = 0;
    // The figure is in kB: 2048 becomes 2097152 bytes.
    if (std::sscanf(line.c_str(), "MemAvailable: %ld kB", &kb) == 1) return kb * 1024;
  }
  // Used when no such line could be read; 0 means the amount is unknown or no page is free.
  long pages = ::sysconf(_SC_AVPHYS_PAGES);
  long size = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? pages * size : 0;
}

}  // namespace zorp::detail
