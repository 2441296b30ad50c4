// A text file opened for reading: the whole file is read at open, so a reader never sees a half-written
// file and never waits on the disk between lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error_trap.h"
#include "platform/detail/file_errors.h"
#include "platform/detail/text_reader.h"
#include "platform/text_files.h"

namespace zorp {

namespace {

constexpr char kDosEndOfFile = '\x1a';

class InputFile : public TextFile {
 public:
  // Only the run of Ctrl-Z bytes at the very end is cut: "ab" plus two of them has size 4 and
  // gives textEnd_ 2. One in the middle stays data.
  explicit InputFile(std::string data) : data_(std::move(data)) {
    // DOS editors ended text files with Ctrl-Z; it is not part of the last line.
    textEnd_ = data_.size();
    while (textEnd_ > 0 && data_[textEnd_ - 1] == kDosEndOfFile) --textEnd_;
  }
  bool Eof() override { return pos_ >= textEnd_; }
  std::string LineInput() override {
    CheckMore();
    return detail::NextLine(data_, pos_, textEnd_);
  }
  std::string InputItem() override {
    CheckMore();
    return detail::NextItem(data_, pos_, textEnd_);
  }
  // Goes by data_.size(), not textEnd_, so trailing Ctrl-Z bytes are returned too. At the end it
  // gives an empty string where the line and item reads throw.
  std::string ReadAll() override {
    CheckOpen();
    std::string rest = data_.substr(std::min(pos_, data_.size()));
    pos_ = data_.size();
    return rest;
  }
  void Print(std::string_view) override { throw TrapError{detail::kBadFileMode, "file is open for input"}; }
  void PrintLine(std::string_view) override { throw TrapError{detail::kBadFileMode, "file is open for input"}; }
  // No descriptor is held here, so closing only sets the flag and may be repeated.
  void Close() override { closed_ = true; }

 private:
  void CheckOpen() const {
    if (closed_) throw TrapError{err::BadFileNumber, "file is closed"};
  }
  void CheckMore() const {
    // Checked first, so a closed file reports BadFileNumber even when it was read to its end.
    CheckOpen();
    if (pos_ >= textEnd_) throw TrapError{err::PastEnd, "input past end of file"};
  }
  std::string data_;
  size_t pos_ = 0;
  size_t textEnd_ = 0;
  bool closed_ = false;
};

// The operator is told the system's reason and the real file, which is what he must go and fix
// (a file he may not read, a directory in its place, a failing disk).
[[noreturn]] void Fail(int e, const std::string& path) {
  const std::string why = std::strerror(e);
  throw TrapError{detail::FileErrorNumber(e), path + ": " + why, why + ": " + path};
}

}  // namespace

std::unique_ptr<TextFile> OpenInputFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    Fail(e, path);
  }
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      data.append(buf, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      int e = errno;
      ::close(fd);
      Fail(e, path);
    }
  }
  ::close(fd);
  return InputFromText(std::move(data));
}

std::unique_ptr<TextFile> InputFromText(std::string data) { return std::make_unique<InputFile>(std::move(data)); }

}  // namespace zorp
