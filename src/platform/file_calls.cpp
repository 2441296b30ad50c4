// The system's own table of the calls that write files.
#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zorp {

namespace {

// Forwards each entry to the system call of the same name through a lambda that captures nothing,
// which lets it convert to the plain function pointers of FileCalls. The initialisers must keep
// the order in which the struct declares its members, and an entry left out would stay null.
const FileCalls kSystem = {
    .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    .mkostemp = [](char* pattern, int flags) { return ::mkostemp(pattern, flags); },
    .read = [](int fd, void* buffer, size_t bytes) { return ::read(fd, buffer, bytes); },
    .write = [](int fd, const void* buffer, size_t bytes) { return ::write(fd, buffer, bytes); },
    .fsync = [](int fd) { return ::fsync(fd); },
    .close = [](int fd) { return ::close(fd); },
    .rename = [](const char* from, const char* to) { return ::rename(from, to); },
    .unlink = [](const char* path) { return ::unlink(path); },
    .flock = [](int fd, int operation) { return ::flock(fd, operation); },
    .stat = [](const char* path, struct stat* status) { return ::stat(path, status); },
    .fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
};

}  // namespace

// The table lives for the whole run, so LinuxFiles may keep its address.
const FileCalls& SystemFileCalls() { return kSystem; }

}  // namespace zorp
