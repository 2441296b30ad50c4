// Scenario scripts of the headless player: what a script says, and the parser that reads one.
// One command per line; "#" starts a comment; words are separated by blanks; a text runs from the
// single blank after the command word (or the setting's name) to the end of the line, keeps any
// further blanks and any "#", and takes the escapes \r \n \t \\ \xNN.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/platform.h"

namespace zorp {

enum class EventKind { Tnc, TncRaw, Dev, DevRaw, Key, Type, Paste, Dump, Quit, PortDown, PortUp, Signal };

// One timed command. text holds the bytes for the ports (CR already added for TNC and DEV), the key
// text for KEY ("\0" + scan code for extended keys), the characters for TYPE (Enter added by the
// player), the folder name for DUMP, the system's reason for PortDown; channel is the port of
// PortDown and PortUp (1 the TNC port, 2 the device port), number the signal of Signal.
struct ScenarioEvent {
  double at = 0;  // virtual seconds after start
  EventKind kind = EventKind::Quit;
  std::string text;
  int line = 0;
  int channel = 0;
  int number = 0;
};

// ANSWER: what is typed when a question holding the text shows, whenever it is asked.
struct ScenarioAnswer {
  std::string question;  // a part of the question as the screen shows it (case counts)
  std::string typed;     // a line question takes it and Enter, a one-key question its first key
  int line = 0;
};

struct Scenario {
  std::optional<LocalTime> clock;                             // CLOCK
  std::vector<std::pair<std::string, std::string>> settings;  // SET, in script order
  std::optional<std::string> call;                            // CALL
  std::optional<std::string> own;                             // OWN
  std::optional<std::string> zone;                            // ZONE: the system's time zone
  bool realPorts = false;                                     // REALPORTS: tcp: ports open for real
  std::optional<std::string> down[2];                         // TNCDOWN/DEVDOWN before the first AT
  std::vector<ScenarioEvent> events;                          // in time order
  double lastAt = 0;                                          // the time of the last AT
  std::vector<ScenarioAnswer> answers;                        // ANSWER, in script order
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct ParsedScenario {
  Scenario scenario;
  std::vector<ScriptError> errors;  // empty when the script is sound
};

ParsedScenario ParseScenario(std::string_view script);

// The key text of a KEY name ("a", "Enter", "F1", "Alt-X", "Ctrl-N", "Ctrl-PgUp", ...); nullopt when
// the name is unknown. Single characters are taken as typed; names match in any letter case.
std::optional<std::string> KeyText(std::string_view name);

// Expands \r \n \t \\ \xNN; nullopt (with a reason) for an unknown or incomplete escape.
std::optional<std::string> Unescape(std::string_view text, std::string* why = nullptr);

}  // namespace zorp
