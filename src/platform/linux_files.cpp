// Files on Linux: DOS names resolved in the home before the shipped tree, listing, removal, renames.
#include "platform/linux_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "base/error_trap.h"
#include "base/text.h"
#include "platform/detail/dos_names.h"
#include "platform/detail/file_errors.h"
#include "platform/detail/os_services.h"
#include "platform/text_files.h"

namespace zorp {

namespace {

using detail::DosName;
using detail::Located;

// Maps DOS names onto a stack of directory trees: the writable home first, then the shipped
// directories. Reads take the first layer that holds the name, so a copy in the home hides the
// shipped one. Writes, deletions, renames and new directories given by relative names go to the
// home alone, and real absolute names bypass the layers. Resolve and PrepareWrite turn a name into
// a path for the other methods, while SplitPattern and Matches serve those that take wildcards.
// Failures leave as TrapError, with system errors translated to the program's error numbers.
std::string WithoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

[[noreturn]] void Fail(int number, std::string_view name, std::string_view why) {
  throw TrapError{number, std::string(name) + ": " + std::string(why)};
}

// A failure the system reported: its reason is for the operator too.
[[noreturn]] void FailWithReason(int e, std::string_view name) {
  // Copied at once, because a later strerror call may overwrite its buffer.
  const std::string why = std::strerror(e);
  throw TrapError{detail::FileErrorNumber(e), std::string(name) + ": " + why, why + ": " + std::string(name)};
}

bool IsDir(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a directory counts as one; any failure reads as no.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ParentOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Creates each directory of path after the first `keep` characters (which exist); the last component
// too when includeLast.
void CreateDirs(const std::string& path, size_t keep, bool includeLast, std::string_view name) {
  // Starting at keep + 1 steps over the slash that follows the existing part. For "/h/A/B/F.TXT"
  // with keep 2 it makes "/h/A" and "/h/A/B", then finds no more slashes and leaves F.TXT to the
  // caller unless includeLast is set.
  for (size_t slash = path.find('/', keep + 1);; slash = path.find('/', slash + 1)) {
    if (slash == std::string::npos && !includeLast) return;
    std::string dir = path.substr(0, slash);
    // A directory that is already there is no failure, even if another process has just made it.
    if (::mkdir(dir.c_str(), 0777) != 0 && !(errno == EEXIST && IsDir(dir))) {
      // Something other than a directory holds the name, so nothing can be made below it.
      if (errno == EEXIST) Fail(err::PathNotFound, name, std::strerror(errno));
      FailWithReason(errno, name);
    }
    if (slash == std::string::npos) return;
  }
}

// A pattern's directory components and its last (file) component; "MAPS\" lists all of MAPS.
void SplitPattern(std::string_view pattern, DosName& dir, std::string& file) {
  // "MAPS\*.DAT" splits into MAPS and *.DAT, while plain "MAPS" is a file pattern in the top
  // directory. An empty pattern means every file there.
  dir = detail::SplitDosName(pattern);
  bool endsInSeparator = !pattern.empty() && (pattern.back() == '\\' || pattern.back() == '/');
  if (dir.parts.empty() || endsInSeparator) {
    file = "*.*";
  } else {
    file = dir.parts.back();
    dir.parts.pop_back();
  }
}

// Regular files (not hidden ones: the temporary copies of files being written) in dir matching file.
std::vector<std::string> Matches(const std::string& dir, const std::string& file) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  // A directory that cannot be opened gives the same empty list as one without a match.
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n.empty() || n[0] == '.') continue;
    if (detail::WildcardMatch(file, n) && IsRegular(dir + "/" + n)) out.push_back(n);
  }
  ::closedir(d);
  // Names come in the order readdir gives them; List sorts them, ListWritten does not.
  return out;
}

}  // namespace

// Only the address of calls is kept, so the table must outlive this object.
LinuxFiles::LinuxFiles(std::string homeDir, std::vector<std::string> shippedDirs, const FileCalls& calls)
    : home_(WithoutTrailingSlash(std::move(homeDir))), calls_(&calls) {
  for (auto& dir : shippedDirs) {
    std::string d = WithoutTrailingSlash(std::move(dir));
    // An empty entry names no tree, and the home given again would only be searched twice.
    if (!d.empty() && d != home_) shipped_.push_back(std::move(d));
  }
}

std::vector<std::string> LinuxFiles::Roots() const {
  std::vector<std::string> roots{home_};
  roots.insert(roots.end(), shipped_.begin(), shipped_.end());
  return roots;
}

// Gives a path even when nothing exists: the place in the home where the name would go. With
// forWrite the shipped trees are not consulted, so a caller cannot be led to change a shipped
// copy.
std::string LinuxFiles::Resolve(std::string_view name, bool forWrite) {
  DosName dn = detail::SplitDosName(name);
  if (dn.realAbsolute) return std::string(name);
  if (!forWrite) {
    for (const auto& root : Roots()) {
      Located loc = detail::Locate(root, dn.parts);
      if (loc.exists) return loc.path;
    }
  }
  return detail::Locate(home_, dn.parts).path;
}

bool LinuxFiles::Exists(std::string_view name) {
  struct stat st {};
  // True for directories as well as files.
  return ::stat(Resolve(name, false).c_str(), &st) == 0;
}

// Has a side effect: missing directories are created in the home, so a file can be written under a
// directory that so far exists only in a shipped tree. For a real absolute name nothing is created
// and the parent must exist.
std::string LinuxFiles::PrepareWrite(std::string_view name) {
  DosName dn = detail::SplitDosName(name);
  if (dn.realAbsolute) {
    std::string path(name);
    if (!IsDir(ParentOf(path))) Fail(err::PathNotFound, name, "no such directory");
    return path;
  }
  if (dn.parts.empty()) Fail(err::BadFileName, name, "no file name");
  Located loc = detail::Locate(home_, dn.parts);
  if (!loc.exists && !loc.parentExists) {
    // Keep the matched directories; create the rest as the name spells them.
    CreateDirs(loc.path, loc.matchedLength, false, name);
  }
  return loc.path;
}

std::unique_ptr<TextFile> LinuxFiles::Open(std::string_view name, TextFile::Mode mode) {
  if (mode == TextFile::Mode::Output || mode == TextFile::Mode::PrivateOutput)
    return CreateOutputFile(PrepareWrite(name), std::string(name), mode == TextFile::Mode::PrivateOutput, *calls_);
  DosName dn = detail::SplitDosName(name);
  if (mode == TextFile::Mode::Append) {
    std::string path = PrepareWrite(name);
    std::string startFrom;
    // No regular file in the home yet: if a shipped tree has one, its path goes along as
    // startFrom, while the file to be opened stays the one in the home.
    if (!dn.realAbsolute && !IsRegular(path)) {
      std::string found = Resolve(name, false);
      if (found != path && IsRegular(found)) startFrom = found;
    }
    return OpenAppendFile(path, startFrom, std::string(name), *calls_);
  }
  if (dn.realAbsolute) {
    std::string path(name);
    if (!IsDir(ParentOf(path))) Fail(err::PathNotFound, name, "no such directory");
    return OpenInputFile(path);
  }
  bool someDirectoryExists = false;
  for (const auto& root : Roots()) {
    Located loc = detail::Locate(root, dn.parts);
    if (loc.exists) return OpenInputFile(loc.path);
    // Remembered across all layers, because the error depends on it: a missing file in a directory
    // that some layer has is FileNotFound, and only when no layer has the directory is it
    // PathNotFound.
    someDirectoryExists = someDirectoryExists || loc.parentExists;
  }
  if (someDirectoryExists) Fail(err::FileNotFound, name, "no such file");
  Fail(err::PathNotFound, name, "no such directory");
}

std::vector<std::string> LinuxFiles::List(std::string_view pattern) {
  DosName dir;
  std::string file;
  SplitPattern(pattern, dir, file);
  std::vector<std::string> dirs;
  if (dir.realAbsolute) {
    std::string path;
    for (const auto& p : dir.parts) path += "/" + p;
    dirs.push_back(path.empty() ? "/" : path);
  } else {
    for (const auto& root : Roots()) {
      Located loc = detail::Locate(root, dir.parts);
      if (loc.exists) dirs.push_back(loc.path);
    }
  }
  std::map<std::string, std::string> byKey;  // the first layer's spelling of each name
  for (const auto& d : dirs) {
    // emplace keeps an existing entry, and dirs follows the order of Roots, so the home's spelling
    // wins over a shipped one. UCase(n) is evaluated before emplace moves n, since std::move by
    // itself moves nothing. The map also leaves the result sorted by upper-case name.
    for (auto& n : Matches(d, file)) byKey.emplace(UCase(n), std::move(n));
  }
  std::vector<std::string> out;
  out.reserve(byKey.size());
  for (auto& [key, n] : byKey) out.push_back(std::move(n));
  return out;
}

std::vector<Files::Written> LinuxFiles::ListWritten(std::string_view pattern) {
  DosName dir;
  std::string file;
  SplitPattern(pattern, dir, file);
  std::string base;
  if (dir.realAbsolute) {
    for (const auto& p : dir.parts) base += "/" + p;
    if (base.empty()) base = "/";
  } else if (Located loc = detail::Locate(home_, dir.parts); loc.exists) {
    // Only the home is looked at, so shipped files never appear in this list.
    base = loc.path;
  }
  std::vector<Written> out;
  if (base.empty()) return out;
  for (auto& n : Matches(base, file)) {
    struct stat st {};
    // The file may have gone since the directory was read; it is left out rather than reported.
    if (::stat((base + "/" + n).c_str(), &st) != 0) continue;
    out.push_back({std::move(n), static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtime)});
  }
  return out;
}

void LinuxFiles::Kill(std::string_view name) {
  DosName dir;
  std::string file;
  SplitPattern(name, dir, file);
  std::string base;  // the directory to delete in; empty when it does not exist
  if (dir.realAbsolute) {
    for (const auto& p : dir.parts) base += "/" + p;
    if (base.empty()) base = "/";
  } else if (Located loc = detail::Locate(home_, dir.parts); loc.exists) {
    base = loc.path;
  }
  std::vector<std::string> victims;
  // The names are all collected before the first unlink, so the directory does not change while it
  // is being read.
  if (!base.empty()) victims = Matches(base, file);
  if (victims.empty()) {
    // List searches every layer, so a match here after none in the home means that only shipped
    // copies exist.
    if (!dir.realAbsolute && !List(name).empty()) Fail(detail::kAccessDenied, name, "shipped copies are read-only");
    Fail(err::FileNotFound, name, "no such file");
  }
  for (const auto& v : victims) {
    // Stops at the first failure; files already deleted by the same pattern stay deleted.
    if (::unlink((base + "/" + v).c_str()) != 0) Fail(detail::FileErrorNumber(errno), name, std::strerror(errno));
  }
}

void LinuxFiles::Rename(std::string_view from, std::string_view to) {
  // Resolved as for writing, so a shipped file is never the source; the read lookup below serves
  // only to pick the error.
  std::string src = Resolve(from, true);
  struct stat a {};
  if (::stat(src.c_str(), &a) != 0) {
    if (IsRegular(Resolve(from, false))) Fail(detail::kAccessDenied, from, "only the read-only shipped copy exists");
    Fail(err::FileNotFound, from, "no such file");
  }
  std::string dst = Resolve(to, true);
  struct stat b {};
  // The same file under another spelling is a change of letter case, not a name that is taken.
  bool sameFile = ::stat(dst.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  if (sameFile) {
    DosName dn = detail::SplitDosName(to);
    // Here dst has resolved to the existing file, so its last component is replaced by the
    // requested spelling. Otherwise the rename would be from a path to itself.
    if (!dn.realAbsolute && !dn.parts.empty()) dst = ParentOf(dst) + "/" + dn.parts.back();
  } else if (::access(dst.c_str(), F_OK) == 0) {
    // Checked beforehand because rename() would silently replace the file that has the name.
    Fail(detail::kFileExists, to, "file already exists");
  }
  // Unlike PrepareWrite, a rename does not create missing directories.
  if (!IsDir(ParentOf(dst))) Fail(err::PathNotFound, to, "no such directory");
  if (::rename(src.c_str(), dst.c_str()) != 0) Fail(detail::FileErrorNumber(errno), from, std::strerror(errno));
}

void LinuxFiles::MakeDir(std::string_view name) {
  DosName dn = detail::SplitDosName(name);
  std::string path = Resolve(name, true);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    // Making a directory that exists succeeds quietly. One that exists only in a shipped tree does
    // not count, and gets its counterpart in the home.
    if (S_ISDIR(st.st_mode)) return;
    Fail(detail::kAccessDenied, name, "a file has that name");
  }
  // With keep at 0 an absolute path is tried from its first component, and CreateDirs passes over
  // those that exist.
  size_t keep = dn.realAbsolute ? 0 : detail::Locate(home_, dn.parts).matchedLength;
  CreateDirs(path, keep, true, name);
}

void LinuxFiles::SetPrinterTarget(std::string target) { printerTarget_ = std::move(target); }

void LinuxFiles::Printer(std::string_view text) {
  std::string target = Trim(printerTarget_);
  // A leading bar makes the rest a command; anything else names a file, resolved like other
  // written names.
  if (!target.empty() && target[0] == '|') {
    detail::PrintToCommand(Trim(target.substr(1)), text);
    return;
  }
  if (target.empty()) target = "PRINTER.TXT";
  std::string path;
  try {
    path = PrepareWrite(target);
  } catch (const TrapError& e) {
    // A bad path for the printer file is reported as a device fault, with the original detail
    // kept, so a caller printing does not get a file error.
    throw TrapError{err::DeviceFault, e.detail};
  }
  detail::PrintToFile(path, text);
}

// Starts in the home, where relative names are written.
void LinuxFiles::Shell() { detail::RunShell(home_); }

long LinuxFiles::FreeMemory() { return detail::AvailableMemory(); }

}  // namespace zorp
