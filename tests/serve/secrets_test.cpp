/*
 * Checks how secrets are stored and loaded, and how the address to serve on is read. The secrets
 * tests work on real files in a temporary directory of their own: StoreSecret writes a hash for a
 * role, LoadSecrets reads the file back into a Secrets, and Check turns a typed secret into a
 * role. File mode and contents are tested apart, so each refusal has one cause. The address test
 * is a plain table and touches no files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "serve/secrets.h"
#include "serve/web_server.h"

namespace zorp {
namespace {

std::string TempDir() {
  // The random part keeps tests that run at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("zorp-secrets-" + RandomToken(6));
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Secrets, StoredHashedForTheOwnerAndCheckedByRole) {
  const std::string dir = TempDir(), path = dir + "/" + kSecretsFile;
  Secrets s;
  std::string error;
  ASSERT_TRUE(LoadSecrets(path, s, error)) << "a missing file is no secrets";
  EXPECT_FALSE(s.Any());
  ASSERT_TRUE(StoreSecret(path, Role::Operate, "operator secret 1", error)) << error;
  ASSERT_TRUE(StoreSecret(path, Role::Watch, "watcher secret 2", error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Only the owner may read or write; LoadSecrets refuses a file with wider rights.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string text = ReadAll(path);
  EXPECT_EQ(text.find("operator secret"), std::string::npos);
  EXPECT_EQ(text.find("watcher secret"), std::string::npos);
  ASSERT_TRUE(LoadSecrets(path, s, error)) << error;
  EXPECT_EQ(s.Check("operator secret 1"), Role::Operate);
  EXPECT_EQ(s.Check("watcher secret 2"), Role::Watch);
  // The beginning of a stored secret must not match, nor may an empty one, even while a role has
  // no hash.
  EXPECT_EQ(s.Check("operator secret"), Role::None);
  EXPECT_EQ(s.Check(""), Role::None);
  // Removing one keeps the other.
  ASSERT_TRUE(StoreSecret(path, Role::Watch, "", error));
  ASSERT_TRUE(LoadSecrets(path, s, error));
  // Storing an empty secret removes the role. As s still held the watch hash from the load before,
  // this also shows that loading clears old values.
  EXPECT_TRUE(s.watchHash.empty());
  EXPECT_EQ(s.Check("operator secret 1"), Role::Operate);
  std::filesystem::remove_all(dir);
}

TEST(Secrets, FilesOthersMayReadOrThatAreNotHashesAreRefused) {
  const std::string dir = TempDir(), path = dir + "/" + kSecretsFile;
  std::string error;
  Secrets s;
  // In turn: no hash, a word too many, an unknown role, and bytes that are not text.
  const char* bad[] = {"operate plaintext\n", "operate $y$abc$def extra\n", "admin $y$j9T$abcdefgh\n", "\x01\x02\xff"};
  for (const char* text : bad) {
    std::ofstream(path) << text;
    ::chmod(path.c_str(), 0600);
    error.clear();
    EXPECT_FALSE(LoadSecrets(path, s, error)) << text;
    EXPECT_FALSE(error.empty());
  }
  // This file has valid contents, so after the change to 0644 only its mode can be the reason for
  // the refusal.
  ASSERT_TRUE(StoreSecret(dir + "/ok", Role::Operate, "operator secret 1", error));
  ::chmod((dir + "/ok").c_str(), 0644);
  EXPECT_FALSE(LoadSecrets(dir + "/ok", s, error));
  EXPECT_NE(error.find("chmod 600"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(ServeAddress, Table) {
  struct Row {
    const char* text;
    bool ok;
    const char* address;
    int port;
  } rows[] = {
      {"8073", true, "127.0.0.1", 8073},
      {"0.0.0.0:8073", true, "0.0.0.0", 8073},
      {"[::1]:80", true, "::1", 80},
      {"192.0.2.7:0", true, "192.0.2.7", 0},
      {"65536", false, "", 0},
      {"host.example.net:80", false, "", 0},
      {"", false, "", 0},
      {"[::1]80", false, "", 0},
      {"1.2.3.4:", false, "", 0},
      {"-1", false, "", 0},
  };
  for (const Row& r : rows) {
    std::string address;
    int port = -1;
    EXPECT_EQ(ParseServeAddress(r.text, address, port), r.ok) << r.text;
    // On failure the outputs are not compared, so the address and port in the refused rows are
    // fillers.
    if (r.ok) {
      EXPECT_EQ(address, r.address);
      EXPECT_EQ(port, r.port);
    }
  }
  EXPECT_TRUE(IsLoopbackAddress("127.0.0.1"));
  EXPECT_TRUE(IsLoopbackAddress("127.5.0.1"));
  EXPECT_TRUE(IsLoopbackAddress("::1"));
  EXPECT_FALSE(IsLoopbackAddress("0.0.0.0"));
  EXPECT_FALSE(IsLoopbackAddress("::"));
  EXPECT_FALSE(IsLoopbackAddress("192.0.2.7"));
}

}  // namespace
}  // namespace zorp
