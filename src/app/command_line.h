// The command line:
//   zorp [--home DIR] [--data DIR] [--headless --script FILE [--dump DIR] [--seed N]] [--demo]
//        [--serve [ADDR:]PORT] [--serve-secret operate|watch] [--help] [--version] [/XXX] [/N]
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/startup.h"

namespace zorp {

struct CommandLine {
  std::string home;  // --home; empty: $ZORP_HOME, else ~/.local/share/zorp
  std::string data;  // --data; empty: found from the executable's place
  bool headless = false;
  std::string script;  // --script
  std::string dump;    // --dump; empty: the home's "dump" folder
  uint64_t seed = 1;   // --seed
  bool demo = false;
  bool serve = false;  // --serve: the station in web browsers
  std::string serveAddress = "127.0.0.1";
  int servePort = 0;
  std::string serveSecret;  // --serve-secret: the role whose secret is read from stdin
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

// The start-up options the command line asks for: the configuration extension and /N. --demo always
// takes the simulated TNC ("sim:"); when the home has no configuration yet it also starts as the demo
// station (call N0CALL in St. Louis, where the demo traffic is, with that metro's map list and view)
// instead of running the new-user set-up.
StartOptions StartOptionsFrom(const CommandLine& cl, bool homeHasConfiguration = false);

}  // namespace zorp
