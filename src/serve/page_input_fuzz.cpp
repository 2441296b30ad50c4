// What a browser or the command line hands the web server that the program reads itself (the
// library parses HTTP): a key's names and modifiers, the --serve address, a secrets file. Pieces
// split at NUL bytes. A key always comes out as nothing, one character or an extended key; an
// address the parse takes is a numeric one with a port; a secrets file read is hashes only.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "harness.h"
#include "serve/page_keys.h"
#include "serve/secrets.h"
#include "serve/web_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t m = in.Byte();
  const std::string key(in.Until('\0')), code(in.Until('\0')), address(in.Until('\0'));
  const zorp::PageModifiers mods{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0};
  const std::string k = zorp::PageKey(key, code, mods);
  zorp::fuzz::Check(k.size() <= 1 || (k.size() == 2 && k[0] == '\0'), "a key is one character or an extended key");

  std::string host;
  int port = -1;
  if (zorp::ParseServeAddress(address, host, port)) {
    zorp::fuzz::Check(port >= 0 && port <= 65535, "the port is a port");
    zorp::fuzz::Check(!host.empty(), "the address is there");
    (void)zorp::IsLoopbackAddress(host);
  }

  static const std::string path = "/tmp/zorp-fuzz-secrets-" + std::to_string(::getpid());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    const std::string_view rest = in.Rest();
    std::fwrite(rest.data(), 1, rest.size(), f);
    std::fclose(f);
    ::chmod(path.c_str(), 0600);
    zorp::Secrets s;
    std::string error;
    if (zorp::LoadSecrets(path, s, error)) {
      for (const std::string* h : {&s.operateHash, &s.watchHash})
        zorp::fuzz::Check(h->empty() || (*h)[0] == '$', "a secret is kept only as a hash");
    } else {
      zorp::fuzz::Check(!error.empty(), "a refused file says why");
    }
    std::remove(path.c_str());
  }
  return 0;
}
