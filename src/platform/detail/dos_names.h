// The system's DOS-style file names on a Linux tree: splitting them into components, matching a
// component against a directory regardless of letter case, and the "*" and "?" wildcards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorp::detail {

struct DosName {
  bool realAbsolute = false;       // began with "/": a real path, used as it stands
  std::vector<std::string> parts;  // components below the root; "." dropped, ".." never climbs above it
};

// "\" and "/" both separate; a leading "\" or a drive "X:" means the root, and so does no prefix
// (names are relative to the home, which is the working directory of the system).
DosName SplitDosName(std::string_view name);

// The entry of directory dir whose name equals component, exactly or else regardless of letter case
// (the alphabetically first when several differ only in case). Empty when there is none.
std::optional<std::string> FindEntryNoCase(const std::string& dir, const std::string& component);

// Whether name matches pattern, regardless of letter case: "*" any run, "?" one character; a pattern
// ending in ".*" also matches a name without any extension, as "*.*" matches every file.
bool WildcardMatch(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view s);

// Where a name resolves below one root.
struct Located {
  std::string path;           // the real path: matched components as they exist, the rest as given
  bool exists = false;        // the whole name exists
  bool parentExists = false;  // every directory component exists (so only the last one is missing)
  size_t matchedParts = 0;    // how many leading components exist
  size_t matchedLength = 0;   // the length of path's prefix that exists
};
Located Locate(const std::string& root, const std::vector<std::string>& parts);

}  // namespace zorp::detail
