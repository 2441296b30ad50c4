// The operate and watch secrets: yescrypt hashes kept owner-only, checked, and session tokens.
#include "serve/secrets.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace zorp {

namespace {

// Keeps up to two hashed secrets in a small text file, one line per role, and turns a secret given
// at login into a role. StoreSecret goes through LoadSecrets first, so changing one role carries
// the other over, and a file that fails the checks is left as it was. SecretMatches feeds the
// stored hash back to crypt_r as the setting, which is how the salt and cost from HashSecret are
// found again.
bool ValidHash(const std::string& h) {
  if (h.size() < 8 || h.size() > 200 || h[0] != '$') return false;
  // Blanks are refused because LoadSecrets splits its lines on them.
  for (char c : h)
    if (c <= ' ' || c > '~') return false;
  return true;
}

}  // namespace

Role Secrets::Check(const std::string& given) const {
  if (given.empty()) return Role::None;
  if (!operateHash.empty() && SecretMatches(given, operateHash)) return Role::Operate;
  if (!watchHash.empty() && SecretMatches(given, watchHash)) return Role::Watch;
  return Role::None;
}

std::string RandomToken(size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  size_t got = 0;
  while (got < bytes) {
    const ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
    // A short read just goes round again, but an error gives up the whole token: Login tells
    // failure by the empty string.
    if (n <= 0) return {};
    got += static_cast<size_t>(n);
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

std::string HashSecret(const std::string& secret) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt)) return {};
  crypt_data data{};
  const char* h = crypt_r(secret.c_str(), salt, &data);
  // The library may report failure with a string starting with '*' instead of null.
  if (!h || h[0] != '$') return {};
  return h;
}

bool SecretMatches(const std::string& secret, const std::string& hash) {
  crypt_data data{};
  const char* h = crypt_r(secret.c_str(), hash.c_str(), &data);
  if (!h || h[0] != '$') return false;
  const std::string got = h;
  if (got.size() != hash.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ hash[i]);
  return diff == 0;
}

bool LoadSecrets(const std::string& path, Secrets& secrets, std::string& error) {
  secrets = {};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  // Any group or other bit refuses the file: 0640 & 077 leaves 040, while 0600 leaves 0.
  if (st.st_mode & (S_IRWXG | S_IRWXO)) {
    error = path + " may be read by others: chmod 600 it";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string role, hash, rest;
    words >> role >> hash >> rest;
    // A line with one word leaves hash empty and fails ValidHash; a third word lands in rest.
    // Lines already read stay in secrets, so the caller must not use it after false.
    if (!rest.empty() || !ValidHash(hash) || (role != "operate" && role != "watch")) {
      error = path + " is not a secrets file (set the secret again with --serve-secret)";
      return false;
    }
    (role == "operate" ? secrets.operateHash : secrets.watchHash) = hash;
  }
  return true;
}

bool StoreSecret(const std::string& path, Role role, const std::string& secret, std::string& error) {
  Secrets s;
  if (!LoadSecrets(path, s, error)) return false;
  std::string hash;
  if (!secret.empty()) {
    hash = HashSecret(secret);
    if (hash.empty()) {
      error = "the system's crypt library could not hash the secret";
      return false;
    }
  }
  (role == Role::Watch ? s.watchHash : s.operateHash) = hash;
  std::string text;
  if (!s.operateHash.empty()) text += "operate " + s.operateHash + "\n";
  if (!s.watchHash.empty()) text += "watch " + s.watchHash + "\n";
  // Written beside the old file and renamed over it, so a reader finds either the old contents or
  // the new.
  const std::string temp = path + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + temp;
    return false;
  }
  // The mode given to open counts only when the file is created; fchmod covers a .new left from
  // before.
  const bool written = ::fchmod(fd, 0600) == 0 &&
                       ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace zorp
