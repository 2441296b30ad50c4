// Where the program's files are: the operator's home directory (everything written goes there) and
// the shipped read-only data tree below it in the lookup.
#pragma once

#include <string>
#include <vector>

namespace zorp {

// The environment the home is chosen from; null or empty values count as unset.
struct HomeEnv {
  const char* zorpHome = nullptr;      // $ZORP_HOME
  const char* xdgDataHome = nullptr;   // $XDG_DATA_HOME
  const char* xdgStateHome = nullptr;  // $XDG_STATE_HOME
  const char* userHome = nullptr;      // $HOME (else the password entry's home)
};
HomeEnv HomeEnvNow();

// The home: the --home option, else $ZORP_HOME, else $XDG_DATA_HOME/zorp, else ~/.local/share/zorp.
// A demo without --home never touches the operator's own home: it keeps one home of its own, so
// that repeated demos leave nothing behind but it: $XDG_STATE_HOME/zorp-demo, else
// ~/.local/state/zorp-demo. XDG variables that are not absolute paths count as unset, as the base
// directory rules say.
std::string HomeDirFrom(const std::string& option, bool demo, const HomeEnv& env);
std::string HomeDir(const std::string& option, bool demo);

// Creates the home (and its parents) on first start; a new or empty home gets the folders BAKS, HSTS
// and LOGS. False, with the reason, when it cannot.
bool EnsureHome(const std::string& home, std::string& why);

// The shipped data tree: the --data option, else <exe dir>/../share/zorp when installed, else the
// source tree's data/ directory. Only directories that exist are returned.
std::vector<std::string> ShippedDataDirs(const std::string& option);

}  // namespace zorp
