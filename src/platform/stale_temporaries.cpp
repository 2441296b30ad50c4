// The leftovers of saves that never finished: a program killed while it wrote a replaced file leaves
// the temporary copy beside the target, hidden. The next start removes them.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/detail/temporary_names.h"
#include "platform/text_files.h"

namespace zorp {

namespace {

// The system writes into the home and the folders below it (BAKS, LOGS, SYSTEM, ...), not deeper.
constexpr int kFolderDepth = 2;

// A temporary of this user's that no writer holds any more: a running save keeps its copy locked.
void RemoveIfStale(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

void Sweep(const std::string& dir, int depth) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> folders;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) && detail::IsTemporaryName(name)) RemoveIfStale(path);
    // Hidden folders and links lead outside what the system writes.
    else if (S_ISDIR(st.st_mode) && name[0] != '.' && depth < kFolderDepth) folders.push_back(path);
  }
  ::closedir(d);
  for (const std::string& folder : folders) Sweep(folder, depth + 1);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& home) { Sweep(home, 0); }

}  // namespace zorp
