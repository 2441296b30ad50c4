// Start-up (the command line, the tables, the configuration, the backup, the ports) and the main loop.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorp {

struct Zorp;

struct StartOptions {
  std::string ConfigExtension = "ZRP";  // "/XXX" on the command line
  bool NoBackupReload = false;          // "/N"
  // The scenario player's start: with OwnCall set, start-up behaves as if a configuration file with
  // the defaults, these settings and that call had been read (no new-user set-up).
  std::optional<std::string> OwnCall;
  std::optional<std::string> OwnText;                         // columns 19 onward of the own station line
  std::vector<std::pair<std::string, std::string>> Settings;  // applied after the defaults / the file
  bool Demo = false;                                          // the simulated TNC and the demo configuration
};

// The command line's switch: the up to 3 characters after the first "/" choose the configuration
// file's extension, except that exactly "N" (any case) keeps "ZRP" and skips the backup reload.
void ReadCommandSwitch(StartOptions& options, std::string_view commandLine);

// Sizes the tables, loads the defaults and the configuration, reads the map list, reloads the backup,
// opens the ports, initialises the TNC and draws the first screen.
void StartUp(Zorp& z, const StartOptions& options);
// Runs turns until the program ends: ProgramEnd propagates to the caller (the quit command, the
// diagnostic screen's "Q", or the platform ending, which MainLoop turns into ProgramEnd{false}).
// ResumeMainLoop starts a fresh turn; a failure that no step guarded goes to the error trap.
void MainLoop(Zorp& z);

}  // namespace zorp
