// The trap's error numbers for file failures, from the system's errno values. The numbers beyond the
// ones the trap treats specially (base/error_trap.h) are the classic ones, so the diagnostic screen
// shows what an operator of the classic system would look up.
#pragma once

namespace zorp::detail {

constexpr int kBadFileMode = 54;  // reading a file opened for writing, or the reverse
constexpr int kFileExists = 58;   // renaming onto a name that is taken
constexpr int kDiskFull = 61;
constexpr int kTooManyFiles = 67;
constexpr int kAccessDenied = 75;  // path/file access error: read-only, a directory, no permission

// 53 not found, 76 path not found, 61 disk full, 75 access, 64 bad name, 67 too many, else 57.
int FileErrorNumber(int errnoValue);

}  // namespace zorp::detail
