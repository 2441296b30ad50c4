// The trap's classic error number for each system errno of a file operation.
#include "platform/detail/file_errors.h"

#include <cerrno>

#include "base/error_trap.h"

namespace zorp::detail {

int FileErrorNumber(int e) {
  switch (e) {
    case ENOENT: return err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return kAccessDenied;
    case ENAMETOOLONG:
    case EINVAL: return err::BadFileName;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    default: return err::DeviceIO;
  }
}

}  // namespace zorp::detail
