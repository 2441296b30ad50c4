// Text files opened for writing. A replaced file is written beside its target under a temporary name
// and renamed over it only when complete, so a crash or a full disk leaves the previous copy whole.
// Every system call that writes goes through the FileCalls table it is given.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "base/error_trap.h"
#include "platform/detail/file_errors.h"
#include "platform/detail/temporary_names.h"
#include "platform/file_calls.h"
#include "platform/text_files.h"

namespace zorp {

namespace {

constexpr size_t kFlushAt = 65536;

// path is the real path, shown the name the system gave the file.
[[noreturn]] void Fail(int e, const std::string& path, const std::string& shown) {
  const std::string why = std::strerror(e);
  throw TrapError{detail::FileErrorNumber(e), path + ": " + why, why + ": " + shown};
}

// Writes all of bytes or fails with errno set.
bool WriteAll(const FileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string DirOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Behaviour shared by both writers: reading is the wrong mode; closed files refuse everything.
class WriterBase : public TextFile {
 public:
  bool Eof() override { return true; }
  std::string LineInput() override { throw TrapError{detail::kBadFileMode, "file is open for output"}; }
  std::string InputItem() override { throw TrapError{detail::kBadFileMode, "file is open for output"}; }
  std::string ReadAll() override { throw TrapError{detail::kBadFileMode, "file is open for output"}; }
  void PrintLine(std::string_view text) override {
    Print(text);
    Print("\r\n");
  }

 protected:
  void CheckOpen() const {
    if (closed_) throw TrapError{err::BadFileNumber, "file is closed"};
  }
  bool closed_ = false;
};

class ReplacingFile : public WriterBase {
 public:
  ReplacingFile(const FileCalls& calls, std::string target, std::string shown, std::string temp, int fd)
      : calls_(calls),
        target_(std::move(target)),
        shown_(std::move(shown)),
        temp_(std::move(temp)),
        fd_(fd),
        unwinding_(std::uncaught_exceptions()) {}
  ~ReplacingFile() override {
    if (closed_) return;
    if (failed_ || std::uncaught_exceptions() > unwinding_) {
      Discard();
      return;
    }
    try {
      Commit();
    } catch (const TrapError&) {
      // Commit has already put the old copy back in charge; nothing more can be done here.
    }
  }
  void Print(std::string_view text) override {
    CheckOpen();
    if (failed_) throw TrapError{err::DeviceIO, target_ + ": earlier write failed"};
    buf_.append(text);
    if (buf_.size() >= kFlushAt) Flush();
  }
  void Close() override {
    if (closed_) return;
    if (failed_) {
      Discard();
      throw TrapError{err::DeviceIO, target_ + ": earlier write failed"};
    }
    Commit();
  }

 private:
  void Flush() {
    if (!WriteAll(calls_, fd_, buf_)) {
      failed_ = true;
      Fail(errno, target_, shown_);
    }
    buf_.clear();
  }
  void Commit() {
    closed_ = true;
    int e = 0;
    if (!WriteAll(calls_, fd_, buf_) || calls_.fsync(fd_) != 0) e = errno;
    // Renamed while still open, and so still locked: another start's clean-up never sees it unheld.
    if (e == 0 && calls_.rename(temp_.c_str(), target_.c_str()) != 0) e = errno;
    calls_.close(fd_);
    fd_ = -1;
    if (e != 0) {
      calls_.unlink(temp_.c_str());
      Fail(e, target_, shown_);
    }
    // The rename itself should reach the disk before the new copy counts as saved; once it is made,
    // though, the new copy is in charge, and nothing after it can fail the save (a file system
    // without a directory sync keeps saving).
    int dir = calls_.open(DirOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir >= 0) {
      calls_.fsync(dir);
      calls_.close(dir);
    }
  }
  void Discard() {
    closed_ = true;
    if (fd_ >= 0) calls_.close(fd_);
    fd_ = -1;
    calls_.unlink(temp_.c_str());
  }

  const FileCalls& calls_;
  std::string target_, shown_, temp_, buf_;
  int fd_ = -1;
  int unwinding_ = 0;
  bool failed_ = false;
};

class AppendingFile : public WriterBase {
 public:
  AppendingFile(const FileCalls& calls, std::string path, std::string shown, int fd)
      : calls_(calls), path_(std::move(path)), shown_(std::move(shown)), fd_(fd) {}
  ~AppendingFile() override {
    if (fd_ >= 0) calls_.close(fd_);
  }
  // Written at once: a log line must survive a crash right after it.
  void Print(std::string_view text) override {
    CheckOpen();
    if (!WriteAll(calls_, fd_, text)) Fail(errno, path_, shown_);
  }
  // In one write with its end: a failure between the two would leave a line the next one joins.
  void PrintLine(std::string_view text) override {
    std::string line(text);
    line += "\r\n";
    Print(line);
  }
  void Close() override {
    if (closed_) return;
    closed_ = true;
    int rc = calls_.close(fd_);
    fd_ = -1;
    if (rc != 0 && errno != EINTR) Fail(errno, path_, shown_);
  }

 private:
  const FileCalls& calls_;
  std::string path_, shown_;
  int fd_ = -1;
};

// Copies src into the new, empty file fd; a missing src leaves it empty. Returns 0, or the errno of
// the failure.
int CopyInto(const FileCalls& calls, int fd, const std::string& src) {
  int in = calls.open(src.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (in < 0) return errno == ENOENT ? 0 : errno;
  char buf[65536];
  ssize_t n;
  int e = 0;
  while (e == 0 && (n = calls.read(in, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || !WriteAll(calls, fd, std::string_view(buf, static_cast<size_t>(n)))) e = errno;
  }
  calls.close(in);
  return e;
}

// The home's copy of a file only shipped so far starts as a whole copy of the shipped one: written
// aside, it takes the file's name only when complete, so a failure leaves no half copy under that
// name (a half copy would pass for the whole file), and no temporary that the next start's clean-up
// would not take.
void StartFromCopy(const FileCalls& calls, const std::string& path, const std::string& src, const std::string& shown) {
  struct stat there {};
  if (calls.stat(path.c_str(), &there) == 0) return;  // the home has its own copy after all
  if (errno != ENOENT) Fail(errno, path, shown);
  std::string temp = detail::TemporaryTemplateFor(path);
  int fd = calls.mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) Fail(errno, path, shown);
  calls.flock(fd, LOCK_EX | LOCK_NB);  // as for a replaced file
  calls.fchmod(fd, NewFileMode());
  int e = CopyInto(calls, fd, src);
  if (e == 0 && calls.fsync(fd) != 0) e = errno;
  // Renamed while still open, and so still locked, as a replaced file is.
  if (e == 0 && calls.rename(temp.c_str(), path.c_str()) != 0) e = errno;
  if (e != 0) calls.unlink(temp.c_str());
  calls.close(fd);
  if (e != 0) Fail(e, path, shown);
}

}  // namespace

std::unique_ptr<TextFile> CreateOutputFile(const std::string& path, const std::string& shown, bool ownerOnly,
                                           const FileCalls& calls) {
  const std::string& name = shown.empty() ? path : shown;
  // A replaced file keeps its permissions; when they cannot be read the save fails rather than
  // widen a file its owner had made private.
  mode_t mode = 0600;
  if (!ownerOnly) {
    struct stat old {};
    if (calls.stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;
    else if (errno == ENOENT) mode = NewFileMode();
    else Fail(errno, path, name);
  }
  std::string temp = detail::TemporaryTemplateFor(path);
  int fd = calls.mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) Fail(errno, path, name);
  // Another start's clean-up must not take the copy of a save in progress for a leftover; a file
  // system without locks still saves.
  calls.flock(fd, LOCK_EX | LOCK_NB);
  // Where permissions cannot be set (some removable file systems) the copy stays the owner's only.
  calls.fchmod(fd, mode);
  return std::make_unique<ReplacingFile>(calls, path, name, temp, fd);
}

std::unique_ptr<TextFile> OpenAppendFile(const std::string& path, const std::string& startFrom,
                                         const std::string& shown, const FileCalls& calls) {
  const std::string& name = shown.empty() ? path : shown;
  if (!startFrom.empty()) StartFromCopy(calls, path, startFrom, name);
  int fd = calls.open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) Fail(errno, path, name);
  return std::make_unique<AppendingFile>(calls, path, name, fd);
}

}  // namespace zorp
