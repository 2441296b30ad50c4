// Where the program's files are: the operator's home directory (everything written goes there) and
// the shipped read-only data tree below it in the lookup.
#pragma once

#include <string>
#include <vector>

namespace zorp {

// The home: the --home option, else $ZORP_HOME, else ~/.local/share/zorp. Empty values count as unset.
std::string HomeDirFrom(const std::string& option, const char* zorpHome, const char* userHome);
std::string HomeDir(const std::string& option);

// Creates the home (and its parents) on first start. False, with the reason, when it cannot.
bool EnsureHome(const std::string& home, std::string& why);

// The shipped data tree: the --data option, else <exe dir>/../share/zorp when installed, else the
// source tree's data/ directory. Only directories that exist are returned.
std::vector<std::string> ShippedDataDirs(const std::string& option);

}  // namespace zorp
