// The one pattern of a replaced file's temporary name, made and recognised.
#include "platform/detail/temporary_names.h"

#include <algorithm>

namespace zorp::detail {

namespace {

constexpr std::string_view kRandomPart = "XXXXXX";

bool RandomCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A character of the names the system gives its files (upper-cased as the prompts give them).
bool SystemNameCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= ' ' || u == 127 || u == '/') return false;
  return !(c >= 'a' && c <= 'z');
}

}  // namespace

std::string TemporaryTemplateFor(const std::string& path) {
  const auto slash = path.rfind('/');
  // A bare name goes in "."; a file in the root gets an empty dir, so "/A" becomes "/.A.XXXXXX"
  // without a doubled slash.
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return dir + "/." + base + "." + std::string(kRandomPart);
}

bool IsTemporaryName(std::string_view name) {
  const size_t suffix = kRandomPart.size() + 1;
  // The shortest match has nine characters, such as ".A.a8Zq0T", so base is never empty when
  // front() is called on it.
  if (name.size() < suffix + 2 || name.front() != '.') return false;
  const std::string_view base = name.substr(1, name.size() - 1 - suffix);
  const std::string_view random = name.substr(name.size() - kRandomPart.size());
  if (name[name.size() - suffix] != '.' || base.front() == '.') return false;
  return std::all_of(random.begin(), random.end(), RandomCharacter) &&
         std::all_of(base.begin(), base.end(), SystemNameCharacter);
}

}  // namespace zorp::detail
