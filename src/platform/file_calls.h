// The system calls that write and replace files, as one table: the writers (text_files.h) call them
// only through it, so a test can hand in a table of its own that makes any one of them fail. The
// program runs on the system's own table; a call through it costs an indirect jump beside the call.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace zorp {

struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode) = nullptr;
  int (*mkostemp)(char* pattern, int flags) = nullptr;
  ssize_t (*read)(int fd, void* buffer, size_t bytes) = nullptr;
  ssize_t (*write)(int fd, const void* buffer, size_t bytes) = nullptr;
  int (*fsync)(int fd) = nullptr;
  int (*close)(int fd) = nullptr;
  int (*rename)(const char* from, const char* to) = nullptr;
  int (*unlink)(const char* path) = nullptr;
  int (*flock)(int fd, int operation) = nullptr;
  int (*stat)(const char* path, struct stat* status) = nullptr;
  int (*fchmod)(int fd, mode_t mode) = nullptr;
};

// The system's own calls.
const FileCalls& SystemFileCalls();

}  // namespace zorp
