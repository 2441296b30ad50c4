// The scenario player's run: start options from the script, events delivered at their times, dumps.
#include "app/player.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/dump.h"
#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/settings.h"
#include "base/text.h"
#include "platform/linux_files.h"
#include "platform/quit_signals.h"
#include "platform/real_clock.h"
#include "shell/quit.h"
#include "transmit/tnc_link.h"

namespace zorp {

namespace {

// Event times are sums of 0.01 s slices: allow for the rounding of the sum.
constexpr double kTimeSlack = 1e-6;

// Names are compared without regard to case, so a script's "tncport" also holds back the default
// for "TNCport".
bool ScriptSets(const Scenario& s, std::string_view name) {
  for (const auto& [n, v] : s.settings)
    if (UCase(n) == UCase(name)) return true;
  return false;
}

bool DeviceConfigured(const Scenario& s) {
  for (const auto& [n, v] : s.settings) {
    const std::string up = UCase(n);
    // A value of 0 means no device, so a script that only switches devices off gets no default
    // device port.
    if ((up == "GPSDEVICE" || up == "WXDEVICE" || up == "DFDEVICE" || up == "OUTGGADEVICE") && Val(v) != 0) return true;
  }
  return false;
}

}  // namespace

LocalTime StartTimeFor(const Scenario& scenario) {
  // Without a clock in the script the run starts at the real time, so its dates and times differ
  // from run to run.
  if (scenario.clock) return *scenario.clock;
  return LocalAt(static_cast<double>(std::time(nullptr)));
}

StartOptions Player::OptionsFor(const Scenario& scenario, const StartOptions& base) {
  // What survives from the command line is the extension and the backup choice; call, text and
  // settings are replaced by the script's.
  StartOptions o = base;
  o.OwnCall = scenario.call;
  o.OwnText = scenario.own;
  o.Settings.clear();
  // Without CALL the configuration file or the set-up's answers name the ports (as typed).
  if (scenario.call && !ScriptSets(scenario, "TncPortOn")) o.Settings.emplace_back("TncPortOn", "-1");
  if (scenario.call && !ScriptSets(scenario, "TNCport")) o.Settings.emplace_back("TNCport", "COM1:");
  if (DeviceConfigured(scenario) && !ScriptSets(scenario, "DevicePort")) o.Settings.emplace_back("DevicePort", "COM2:");
  // As if a configuration file had been read: it sets its own offset.
  if (scenario.call && !ScriptSets(scenario, "FollowSystemZone")) o.Settings.emplace_back("FollowSystemZone", "0");
  // The defaults above go in only for names the script leaves out, so they never compete with
  // these.
  for (const auto& s : scenario.settings) o.Settings.push_back(s);
  return o;
}

// The platform's start time is read from the scenario and the program state is built on the
// platform. The members must therefore be declared in this order, since C++ initialises them by
// declaration.
Player::Player(Scenario scenario, PlayerOptions options, std::unique_ptr<Files> files)
    : scenario_(std::move(scenario)),
      options_(std::move(options)),
      platform_(StartTimeFor(scenario_), std::move(files)),
      z_(platform_) {
  // The same seed gives a repeated run the same random numbers.
  platform_.clock().Seed(options_.seed);
  if (scenario_.zone) {
    // The run's system zone: CLOCK is local time there, and the clock follows its summer time.
    ::setenv("TZ", scenario_.zone->c_str(), 1);
    ::tzset();
    platform_.virtualClock().FollowZone();
  }
  // Channels count from 1, while the array of down reasons counts from 0.
  for (int ch = 1; ch <= 2; ++ch)
    if (scenario_.down[ch - 1]) platform_.SetChannelDown(ch, *scenario_.down[ch - 1]);
  // The name is compared with the current setting at each call, so a TNCport changed during the
  // run still leads to channel 1. Any other name goes to channel 2.
  platform_.channelOf = [this](std::string_view name) { return name == z_.set.TNCport ? 1 : 2; };
  // This callback is how the script gets its turn while the program waits. The callbacks hold this
  // object's address, so it must stay in place during the run.
  platform_.onIdle = [this] { OnIdle(); };
  platform_.linkSettings = [this] { return LinkSettingsFor(z_); };
  platform_.realTcp = scenario_.realPorts;
  answered_.assign(scenario_.answers.size(), false);
  double last = scenario_.lastAt;
  for (const auto& e : scenario_.events) last = std::max(last, e.at);
  // With the last event at 12 s and a settle time of 5 s, the run ends at 17 s.
  endAt_ = last + options_.settle;
}

// The usual way out is the ProgramEnd thrown by End, which passes through the main loop to the
// handler here. The result is 1 after a failure or at the time cap, else 0.
int Player::Run() {
  bool running = false;
  try {
    StartUp(z_, OptionsFor(scenario_, options_.start));
    // Set only after the start-up has finished, so a quit signal during it does not run the eXit
    // on a half-started program.
    running = true;
    MainLoop(z_);
  } catch (const ProgramEnd& end) {
    if (!end.failure.empty()) {
      std::cerr << "zorp: " << EscapeControls(end.failure) << "\n";
      failed_ = true;
    }
    // A quit signal: the operator's eXit, as in the window; the script waits meanwhile.
    if (end.quitSaves && running) Exit();
  } catch (const TrapError& e) {
    std::cerr << "zorp: the program failed with error " << e.number << " (" << e.detail << ")\n";
    failed_ = true;
  } catch (const ResumeMainLoop&) {
    std::cerr << "zorp: the program asked for a fresh main-loop turn outside the main loop\n";
    failed_ = true;
  } catch (const std::exception& e) {
    std::cerr << "zorp: the program failed: " << e.what() << "\n";
    failed_ = true;
  }
  // The final dump is written after failures too, unless the script has already made one called
  // "end".
  if (!wroteEnd_) Dump("end");
  // An answer that was never used fails the run, since the program did not ask what the script
  // expected.
  for (size_t i = 0; i < scenario_.answers.size(); ++i) {
    if (answered_[i]) continue;
    std::cerr << "zorp: line " << scenario_.answers[i].line << ": the question \"" << scenario_.answers[i].question
              << "\" was answered but never asked\n";
    failed_ = true;
  }
  if (capped_)
    std::cerr << "zorp: the scenario was stopped after " << NumTrim(options_.timeCap / 86400) << " simulated days\n";
  return failed_ || capped_ ? 1 : 0;
}

void Player::Exit() {
  // This comes first because OnIdle then stops delivering events and answers, leaving only the
  // time cap in force. A ProgramEnd is the normal finish of the exit and is dropped below.
  platform_.SetClosing();
  try {
    ExitOnRequest(z_);
  } catch (const ProgramEnd&) {
  } catch (const TrapError& e) {
    std::cerr << "zorp: the exit failed with error " << e.number << " (" << e.detail << ")\n";
    failed_ = true;
  } catch (const ResumeMainLoop&) {
    std::cerr << "zorp: the exit was abandoned on the diagnostic screen\n";
    failed_ = true;
  }
}

void Player::OnIdle() {
  const double now = platform_.clock().Elapsed();
  if (platform_.Closing()) {
    if (now >= options_.timeCap) {
      capped_ = true;
      End();
    }
    return;
  }
  // Events must be in time order, as the loop stops at the first one not yet due. The index moves
  // before Deliver runs, so an event that throws is not delivered twice. The slack lets a clock at
  // 2.9999999 s deliver an event set for 3 s.
  while (next_ < scenario_.events.size() && scenario_.events[next_].at <= now + kTimeSlack)
    Deliver(scenario_.events[next_++]);
  // Answers come after the events, so keys the script has just pushed are used first.
  AnswerQuestion();
  // The run ends by itself only when no event is left and the settle time is over.
  if (next_ == scenario_.events.size() && now + kTimeSlack >= endAt_) End();
  if (now >= options_.timeCap) {
    capped_ = true;
    End();
  }
}

void Player::Deliver(const ScenarioEvent& e) {
  switch (e.kind) {
    case EventKind::Tnc:
    case EventKind::TncRaw: platform_.channel(1).input += e.text; break;
    case EventKind::Dev:
    case EventKind::DevRaw: platform_.channel(2).input += e.text; break;
    case EventKind::Key: platform_.PushKey(e.text); break;
    case EventKind::Type:
      // Typed text arrives as one key per character and a closing CR, whereas a Key event is
      // pushed whole as a single key.
      for (char c : e.text) platform_.PushKey(std::string(1, c));
      platform_.PushKey("\r");
      break;
    case EventKind::Paste: platform_.PushPaste(e.text); break;
    case EventKind::Dump: Dump(e.text); break;
    case EventKind::PortDown: platform_.SetChannelDown(e.channel, e.text); break;
    case EventKind::PortUp: platform_.SetChannelUp(e.channel); break;
    // The signal is really raised in this process, so it takes the same path as one from outside.
    case EventKind::Signal: std::raise(e.number); break;
    // End throws, so nothing after this case runs.
    case EventKind::Quit: End();
  }
}

void Player::AnswerQuestion() {
  // Keys still waiting may belong to this question, and an answer added now would mix with them.
  if (platform_.KeysWaiting() != 0) return;
  bool oneKey = false;
  const std::string question = QuestionWaiting(z_, &oneKey);
  if (question.empty()) return;
  for (size_t i = 0; i < scenario_.answers.size(); ++i) {
    const ScenarioAnswer& a = scenario_.answers[i];
    // Part of the question's text is enough for a match. Each answer serves once, in script order,
    // so two answers to the same question cover its first and second asking.
    if (answered_[i] || Instr(question, a.question) == 0) continue;
    answered_[i] = true;
    // A question that takes one key gets no CR, which would be left over for the next prompt. An
    // empty answer goes on below and sends the CR alone.
    if (oneKey && !a.typed.empty()) {
      platform_.PushKey(a.typed.substr(0, 1));
      return;
    }
    for (char c : a.typed) platform_.PushKey(std::string(1, c));
    platform_.PushKey("\r");
    return;
  }
}

void Player::Dump(const std::string& name) {
  // Noted before the writing, so a failed "end" dump is not tried again by Run.
  if (name == "end") wroteEnd_ = true;
  if (options_.dumpDir.empty()) return;
  try {
    WriteDump(z_, platform_, (std::filesystem::path(options_.dumpDir) / name).string());
  } catch (const std::exception& e) {
    std::cerr << "zorp: dump " << name << ": " << e.what() << "\n";
    // A dump that cannot be written lets the scenario go on but makes its result 1.
    failed_ = true;
  }
}

// This never returns: the throw leaves the idle callback and whatever part of the program was
// waiting in it.
void Player::End() {
  platform_.SetEnding();
  throw ProgramEnd{false};
}

int PlayScript(const std::string& scriptPath, const std::string& home, const std::vector<std::string>& shippedDirs,
               const PlayerOptions& options) {
  std::ifstream in(scriptPath, std::ios::binary);
  std::stringstream text;
  if (in.is_open()) text << in.rdbuf();
  // An empty script can be read and goes on to the parser; only a failed open or read stops here.
  if (!in.is_open() || in.bad()) {
    std::cerr << "zorp: cannot read the script " << scriptPath << "\n";
    return 2;
  }
  ParsedScenario parsed = ParseScenario(text.str());
  // Every error is listed before giving up, so a script can be corrected in one pass. Code 2 means
  // the script never ran, while Run gives 1 for a run that failed.
  for (const auto& e : parsed.errors) std::cerr << scriptPath << ":" << e.line << ": " << e.message << "\n";
  if (!parsed.errors.empty()) return 2;
  // The handlers must be in place before the run, or a Signal event would meet the system's
  // default action and could end the process without a dump.
  InstallQuitSignals();
  Player player(std::move(parsed.scenario), options, std::make_unique<LinuxFiles>(home, shippedDirs));
  return player.Run();
}

}  // namespace zorp
