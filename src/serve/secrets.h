// The secrets that let a browser in: one for the operator (keys, pastes, clicks) and one for a
// viewer who may only watch. Only their hashes are kept (yescrypt, from the system's crypt
// library), in a file readable by its owner alone; the secrets themselves are never written,
// logged or shown.
#pragma once

#include <string>

namespace zorp {

enum class Role { None, Watch, Operate };

struct Secrets {
  std::string operateHash, watchHash;  // "" when that secret is not set
  bool Any() const { return !operateHash.empty() || !watchHash.empty(); }
  // What the given secret lets its bearer do; the operator's secret wins if both are the same.
  Role Check(const std::string& given) const;
};

// The file in the home that holds the hashes.
constexpr const char* kSecretsFile = "serve.secrets";

// Reads the hashes. A missing file is no secrets and no error; a file that others may read, or that
// is not what StoreSecret writes, is an error (error says why).
bool LoadSecrets(const std::string& path, Secrets& secrets, std::string& error);
// Sets one role's secret (empty: removes it), keeping the other; writes the file mode 0600.
bool StoreSecret(const std::string& path, Role role, const std::string& secret, std::string& error);

// A fresh salted hash of secret ("" when the crypt library fails).
std::string HashSecret(const std::string& secret);
// Whether secret hashes to hash, compared in constant time.
bool SecretMatches(const std::string& secret, const std::string& hash);
// A random token of 2 * bytes hex digits from the system's random source.
std::string RandomToken(size_t bytes);

}  // namespace zorp
