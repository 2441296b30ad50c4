// The headless scenario player: runs the real program on the virtual platform, feeding it a script's
// ports and keys at their virtual times and writing dumps of its picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "base/state/zorp.h"
#include "platform/virtual_platform.h"
#include "shell/startup.h"

namespace zorp {

struct PlayerOptions {
  std::string dumpDir = "dump";   // dumps go to dumpDir/NAME/; empty: no dumps at all
  uint64_t seed = 1;              // Rnd's seed
  double settle = 2.0;            // virtual seconds run after the script's last command
  double timeCap = 30 * 86400.0;  // a run never goes past this much virtual time
  StartOptions start;             // command-line options (extension, /N)
};

class Player {
 public:
  // files: the home layered over the shipped tree (LinuxFiles in real runs, anything in tests).
  Player(Scenario scenario, PlayerOptions options, std::unique_ptr<Files> files);

  // StartUp, then MainLoop until QUIT, the end of the script, the program's own end or the time cap;
  // then the last dump. Returns the exit code: 0, or 1 when a dump failed, the cap was hit or the
  // program failed.
  int Run();

  VirtualPlatform& platform() { return platform_; }
  Zorp& zorp() { return z_; }

  // The start options the script asks for: its SETs, CALL and OWN; with CALL the scripted TNC port
  // switched on as "COM1:" unless the script says otherwise (without CALL the configuration file or
  // the set-up names it), and the device port "COM2:" when the script sets a device up.
  static StartOptions OptionsFor(const Scenario& scenario, const StartOptions& base);

 private:
  void OnIdle();
  // The eXit way out after a quit signal (shell/quit.h); events wait while it runs.
  void Exit();
  void Deliver(const ScenarioEvent& e);
  // Types the script's ANSWER to the question waiting, when it names one and no key is queued.
  void AnswerQuestion();
  void Dump(const std::string& name);
  [[noreturn]] void End();

  Scenario scenario_;
  PlayerOptions options_;
  VirtualPlatform platform_;
  Zorp z_;
  size_t next_ = 0;        // the next event to deliver
  double endAt_ = 0;       // when the run ends once every event is delivered
  bool wroteEnd_ = false;  // the script dumped "end" itself
  bool failed_ = false;
  bool capped_ = false;
  std::vector<bool> answered_;  // per ANSWER: taken by its question
};

// The start time of the virtual clock: the script's CLOCK or the real local time now.
LocalTime StartTimeFor(const Scenario& scenario);

// Reads and parses a script file and plays it with LinuxFiles over home and the shipped tree.
// Script errors go to stderr with their line numbers and give exit code 2 before anything runs.
int PlayScript(const std::string& scriptPath, const std::string& home, const std::vector<std::string>& shippedDirs,
               const PlayerOptions& options);

}  // namespace zorp
