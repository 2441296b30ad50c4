// The program's arguments, split at NUL bytes. A command line the parse accepts must be one the
// program can act on: a configuration extension that makes a file name (up to 3 capitals, digits,
// "_" or "-"), and a headless run only with a script.
#include <cctype>

#include "app/command_line.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  std::vector<std::string> args;
  while (!in.Empty() && args.size() < 64) args.emplace_back(in.Until('\0'));
  const zorp::CommandLine c = zorp::ParseCommandLine(args);
  if (!c.error.empty() || c.help || c.version) return 0;
  const std::string& ext = c.configExtension;
  zorp::fuzz::Check(!ext.empty() && ext.size() <= 3, "the extension has 1 to 3 characters");
  for (char ch : ext)
    zorp::fuzz::Check(std::isdigit(static_cast<unsigned char>(ch)) || std::isupper(static_cast<unsigned char>(ch)) ||
                          ch == '_' || ch == '-',
                      "the extension makes a file name");
  zorp::fuzz::Check(!c.headless || !c.script.empty(), "a headless run has its script");
  zorp::fuzz::Check(!(c.headless && c.demo), "the demo runs only in the window");
  return 0;
}
