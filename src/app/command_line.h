// The command line:
//   zorp [--home DIR] [--data DIR] [--headless --script FILE [--dump DIR] [--seed N]] [--demo]
//        [--help] [--version] [/XXX] [/N]
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/startup.h"

namespace zorp {

struct CommandLine {
  std::string home;                     // --home; empty: $ZORP_HOME, else ~/.local/share/zorp
  std::string data;                     // --data; empty: found from the executable's place
  bool headless = false;
  std::string script;                   // --script
  std::string dump;                     // --dump; empty: the home's "dump" folder
  uint64_t seed = 1;                    // --seed
  bool demo = false;
  bool help = false;
  bool version = false;
  std::string configExtension = "ZRP";  // "/XXX"
  bool noBackupReload = false;          // "/N"
  std::string error;                    // what is wrong with the command line; empty when sound
};

// args: the arguments after the program's name. Options take their value as the next argument or
// after "=" ("--home=DIR").
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// The start-up options the command line asks for: the configuration extension, /N, and for --demo
// a fresh demo configuration (call N0CALL) with no TNC port.
StartOptions StartOptionsFrom(const CommandLine& cl);

}  // namespace zorp
