// DOS names on a Linux tree: components, matching without case, the "*" and "?" wildcards.
#include "platform/detail/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include "base/text.h"

namespace zorp::detail {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A star first matches nothing; on a later mismatch the scan returns to the latest star and lets
// it take one more character. For "A*C" and "abcc" the star takes "b", then "bc", before the last
// "c" fits.
bool MatchFrom(std::string_view p, std::string_view n) {
  size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || Upper(p[pi]) == Upper(n[ni]))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

DosName SplitDosName(std::string_view name) {
  DosName out;
  if (!name.empty() && name[0] == '/') out.realAbsolute = true;
  // The drive letter is dropped, so "C:\X" and "X" give the same parts.
  if (HasDrive(name)) name.remove_prefix(2);
  size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && IsSeparator(name[i])) ++i;
    size_t start = i;
    while (i < name.size() && !IsSeparator(name[i])) ++i;
    std::string part(name.substr(start, i - start));
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root there is nothing to remove, so "a\..\..\b" gives just "b".
      if (!out.parts.empty()) out.parts.pop_back();
      continue;
    }
    out.parts.push_back(std::move(part));
  }
  return out;
}

std::optional<std::string> FindEntryNoCase(const std::string& dir, const std::string& component) {
  struct stat st {};
  if (::stat((dir + "/" + component).c_str(), &st) == 0) return component;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::string want = UCase(component);
  std::optional<std::string> best;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (UCase(n) == want && (!best || n < *best)) best = n;
  }
  ::closedir(d);
  return best;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (MatchFrom(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos) {
    return MatchFrom(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

Located Locate(const std::string& root, const std::vector<std::string>& parts) {
  Located loc;
  loc.path = root;
  size_t i = 0;
  for (; i < parts.size(); ++i) {
    auto entry = FindEntryNoCase(loc.path, parts[i]);
    if (!entry) break;
    loc.path += "/" + *entry;
  }
  loc.matchedParts = i;
  loc.matchedLength = loc.path.size();
  loc.exists = i == parts.size();
  loc.parentExists = i + 1 >= parts.size();
  for (; i < parts.size(); ++i) loc.path += "/" + parts[i];
  if (loc.parentExists && !loc.exists) {
    // The last component is missing: its directory must really be a directory to hold it.
    struct stat st {};
    std::string parent = loc.path.substr(0, loc.path.rfind('/'));
    loc.parentExists = ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return loc;
}

}  // namespace zorp::detail
