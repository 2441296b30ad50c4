// The scenario parser: each command checked and turned into a timed event, with its line's error.
#include "app/scenario.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "base/settings.h"
#include "base/text.h"
#include "platform/virtual_clock.h"

namespace zorp {

namespace {

// Turns the text of a scenario script into start settings, answers and a time-ordered list of
// events. Each line is unescaped or split into words according to its command, then either sets a
// field of the scenario or adds an event stamped with the time of the latest AT. That first AT is
// a divide: start settings are refused after it, and port up or down commands change from initial
// state to events. Errors are gathered beside the scenario, so a caller must find the error list
// empty before playing the result.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The zero byte is built by count because the literal "\0" would convert to an empty string. F1,
// scan 59, becomes the two bytes 0 and 59.
std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// A scan of 0 selects the plain character; any other value makes a two-byte extended key.
struct NamedKey {
  const char* name;
  int scan;  // 0: text is the plain character below
  char plain;
};

const NamedKey kNamedKeys[] = {
    {"ENTER", 0, '\r'},    {"ESC", 0, '\x1b'},    {"SPACE", 0, ' '}, {"TAB", 0, '\t'}, {"BACKSPACE", 0, '\b'},
    {"F1", 59, 0},         {"F2", 60, 0},         {"F3", 61, 0},     {"F4", 62, 0},    {"F5", 63, 0},
    {"F6", 64, 0},         {"F7", 65, 0},         {"F8", 66, 0},     {"F9", 67, 0},    {"F10", 68, 0},
    {"HOME", 71, 0},       {"UP", 72, 0},         {"PGUP", 73, 0},   {"LEFT", 75, 0},  {"RIGHT", 77, 0},
    {"END", 79, 0},        {"DOWN", 80, 0},       {"PGDN", 81, 0},   {"INS", 82, 0},   {"DEL", 83, 0},
    {"CTRL-PGUP", 132, 0}, {"CTRL-PGDN", 118, 0},
};

// PC scan codes of the letter keys, A to Z.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// strtod stops at the first character it cannot use, so the whole trimmed text counts as a number
// only when the stop is at its end: "12x" stops after 2 and is refused.
bool IsNumber(std::string_view text) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size();
}

std::optional<LocalTime> ParseClock(std::string_view date, std::string_view time) {
  LocalTime t;
  int sec = 0;
  char tail = 0;
  const std::string d(date), h(time);
  // The extra %c catches trailing characters: a clean date fills three fields, while "2024-05-01x"
  // fills four and is refused.
  if (std::sscanf(d.c_str(), "%4d-%2d-%2d%c", &t.year, &t.month, &t.day, &tail) != 3) return std::nullopt;
  if (std::sscanf(h.c_str(), "%2d:%2d:%2d%c", &t.hour, &t.minute, &sec, &tail) != 3) return std::nullopt;
  // No upper limit on the day is needed here, since the round trip below rejects a day the month
  // does not have.
  if (t.year < 1980 || t.year > 2999 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 ||
      sec > 59 || t.hour < 0 || t.minute < 0 || sec < 0)
    return std::nullopt;
  int y = 0, m = 0, dd = 0;
  // Converting to a day number and back moves an impossible day into a later month: 31 April
  // returns as 1 May, and 1 differs from 31.
  CivilFromDays(DaysFromCivil(t.year, t.month, t.day), y, m, dd);
  if (dd != t.day) return std::nullopt;  // the 31st of a short month, 29 February of a common year
  t.second = sec;
  // Adding 11 keeps the sum positive even for a remainder of -6, so the result stays within 0 to
  // 6. Day number 0 gives 4, and -1 gives 3.
  t.weekday = static_cast<int>(((DaysFromCivil(t.year, t.month, t.day) % 7) + 11) % 7);
  return t;
}

// Without a slash or backslash the name stays a single path component, and the two special
// directory names are refused outright. Dots inside a longer name pass, as in "a..b".
bool SafeFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Reads one script, line by line, collecting every error rather than stopping at the first.
class Parser {
 public:
  ParsedScenario Run(std::string_view script) {
    int lineNo = 0;
    size_t pos = 0;
    // The test is <= so that an empty script, or the empty rest after a final newline, still
    // passes through as one blank line; the break below then ends the loop.
    while (pos <= script.size()) {
      size_t end = script.find('\n', pos);
      if (end == std::string_view::npos) end = script.size();
      std::string_view line = script.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNo;
      line_ = lineNo;
      Line(line);
      if (end == script.size()) break;
      pos = end + 1;
    }
    // Moves the result out, so a Parser serves for one script.
    return std::move(out_);
  }

 private:
  void Error(std::string message) { out_.errors.push_back({line_, std::move(message)}); }

  // The words of rest up to a word that starts a comment.
  static std::vector<std::string> Words(std::string_view rest) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < rest.size()) {
      while (i < rest.size() && IsBlank(rest[i])) ++i;
      // A "#" counts as a comment only where a word would begin: "a#b" stays one word.
      if (i >= rest.size() || rest[i] == '#') break;
      const size_t start = i;
      while (i < rest.size() && !IsBlank(rest[i])) ++i;
      words.emplace_back(rest.substr(start, i - start));
    }
    return words;
  }

  // A text starts after the one blank that ends the word before it.
  static std::string_view TextAfter(std::string_view rest) {
    // Drops one blank at most, so two blanks before a text leave it starting with one.
    return !rest.empty() && IsBlank(rest[0]) ? rest.substr(1) : rest;
  }

  std::optional<std::string> Text(std::string_view raw) {
    std::string why;
    auto text = Unescape(raw, &why);
    if (!text) Error(why);
    return text;
  }

  // Events stay in time order just by being appended, because At never lets now_ go backwards.
  void Timed(EventKind kind, std::string text) { out_.scenario.events.push_back({now_, kind, std::move(text), line_}); }

  bool BeforeStart(const std::string& cmd) {
    if (!sawAt_) return true;
    Error(cmd + " must come before the first AT");
    return false;
  }

  void Line(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') return;
    size_t j = i;
    while (j < line.size() && !IsBlank(line[j])) ++j;
    const std::string cmd = UCase(line.substr(i, j - i));
    const std::string_view rest = line.substr(j);

    // Commands that take a text are handled before any splitting into words, which would lose
    // repeated blanks and cut the text at a "#".
    if (cmd == "TNCDOWN" || cmd == "DEVDOWN") {
      auto text = Text(TextAfter(rest));
      if (!text) return;
      const int channel = cmd == "TNCDOWN" ? 1 : 2;
      const std::string reason = Trim(*text).empty() ? std::string("No such file or directory") : Trim(*text);
      // Before the first AT this is the port's state at the start, and a later line for the same
      // port replaces it. Channels count from 1 and the array from 0.
      if (!sawAt_) out_.scenario.down[channel - 1] = reason;
      else out_.scenario.events.push_back({now_, EventKind::PortDown, reason, line_, channel, 0});
    } else if (cmd == "TNC" || cmd == "TNCRAW" || cmd == "DEV" || cmd == "DEVRAW" || cmd == "TYPE" || cmd == "PASTE") {
      auto text = Text(TextAfter(rest));
      if (!text) return;
      if (cmd == "TNC") Timed(EventKind::Tnc, *text + "\r");
      if (cmd == "TNCRAW") Timed(EventKind::TncRaw, *text);
      if (cmd == "DEV") Timed(EventKind::Dev, *text + "\r");
      if (cmd == "DEVRAW") Timed(EventKind::DevRaw, *text);
      if (cmd == "TYPE") Timed(EventKind::Type, *text);
      if (cmd == "PASTE") Timed(EventKind::Paste, *text);
    } else if (cmd == "SET") {
      Set(rest);
    } else if (cmd == "ANSWER") {
      Answer(rest);
    } else if (cmd == "OWN") {
      if (!BeforeStart(cmd)) return;
      auto text = Text(TextAfter(rest));
      if (!text) return;
      // The length is measured after unescaping, so \x41 counts as one column. 62 columns from
      // column 19 end at column 80.
      if (text->size() > 62) return Error("OWN text is longer than the 62 columns from column 19");
      out_.scenario.own = *text;
    } else if (cmd == "KEY") {
      Key(rest);
    } else {
      Worded(cmd, Words(rest));
    }
  }

  void Set(std::string_view rest) {
    if (!BeforeStart("SET")) return;
    size_t i = 0;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    size_t j = i;
    while (j < rest.size() && !IsBlank(rest[j])) ++j;
    const std::string name(rest.substr(i, j - i));
    if (name.empty()) return Error("SET needs a setting name and a value");
    const SettingDef* def = FindSetting(name);
    if (!def) return Error("unknown setting \"" + name + "\"");
    auto value = Text(TextAfter(rest.substr(j)));
    if (!value) return;
    // An empty value fails this test too, so a numeric setting cannot be blanked, while other
    // settings accept an empty text.
    if (std::holds_alternative<double Settings::*>(def->field) && !IsNumber(*value))
      return Error(std::string("SET ") + def->name + " needs a number");
    // Stores the name from the settings table, not the script's spelling. Repeats are all kept, in
    // script order.
    out_.scenario.settings.emplace_back(def->name, *value);
  }

  // ANSWER question = typed: the question is named by a part of its text; the same part named again
  // answers its next asking.
  void Answer(std::string_view rest) {
    auto text = Text(TextAfter(rest));
    if (!text) return;
    // The first " =" splits the line, so the question part may hold "=" only without a blank
    // before it. "Save? = Y" gives "Save?" and "Y".
    const size_t eq = text->find(" =");
    const std::string question = eq == std::string::npos ? std::string() : Trim(text->substr(0, eq));
    if (question.empty()) return Error("ANSWER needs a part of the question, \" = \" and what is typed");
    std::string typed = text->substr(eq + 2);
    // One blank after the "=" is a separator; further blanks belong to what is typed. Nothing
    // after it is accepted as an empty answer.
    if (!typed.empty() && IsBlank(typed[0])) typed.erase(0, 1);
    out_.scenario.answers.push_back({question, typed, line_});
  }

  void Key(std::string_view rest) {
    // The key itself may be "#", so only what follows it can be a comment.
    size_t i = 0;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    size_t j = i;
    while (j < rest.size() && !IsBlank(rest[j])) ++j;
    const std::string name(rest.substr(i, j - i));
    if (name.empty()) return Error("KEY needs a key");
    if (!Words(rest.substr(j)).empty()) return Error("KEY takes one key");
    auto key = KeyText(name);
    if (!key) return Error("unknown key \"" + name + "\"");
    Timed(EventKind::Key, *key);
  }

  // Takes the commands whose arguments are plain words, already stripped of comments; a name that
  // matches none is reported here as unknown.
  void Worded(const std::string& cmd, const std::vector<std::string>& w) {
    if (cmd == "CLOCK") {
      if (!BeforeStart(cmd)) return;
      auto t = w.size() == 2 ? ParseClock(w[0], w[1]) : std::nullopt;
      if (!t) return Error("CLOCK needs a valid YYYY-MM-DD HH:MM:SS");
      out_.scenario.clock = *t;
    } else if (cmd == "CALL") {
      if (!BeforeStart(cmd)) return;
      if (w.size() != 1 || w[0].size() > 9) return Error("CALL needs one call sign of up to 9 characters");
      out_.scenario.call = w[0];
    } else if (cmd == "AT") {
      At(w);
    } else if (cmd == "DUMP") {
      if (w.size() != 1 || !SafeFolderName(w[0]))
        return Error("DUMP needs one folder name of letters, digits, \"-\", \"_\" and \".\"");
      Timed(EventKind::Dump, w[0]);
    } else if (cmd == "QUIT") {
      if (!w.empty()) return Error("QUIT takes nothing");
      Timed(EventKind::Quit, {});
    } else if (cmd == "TNCUP" || cmd == "DEVUP") {
      if (!w.empty()) return Error(cmd + " takes nothing");
      const int channel = cmd == "TNCUP" ? 1 : 2;
      // Before the first AT this cancels an earlier TNCDOWN or DEVDOWN for the port instead of
      // adding an event.
      if (!sawAt_) out_.scenario.down[channel - 1].reset();
      else out_.scenario.events.push_back({now_, EventKind::PortUp, {}, line_, channel, 0});
    } else if (cmd == "SIGNAL") {
      const std::string name = w.size() == 1 ? UCase(w[0]) : std::string();
      // 0 marks a missing, surplus or unrecognised name, which the next line refuses.
      const int number = name == "TERM" ? SIGTERM : name == "HUP" ? SIGHUP : name == "INT" ? SIGINT : 0;
      if (number == 0) return Error("SIGNAL needs TERM, HUP or INT");
      out_.scenario.events.push_back({now_, EventKind::Signal, {}, line_, 0, number});
    } else if (cmd == "REALPORTS") {
      if (!BeforeStart(cmd)) return;
      if (!w.empty()) return Error("REALPORTS takes nothing");
      out_.scenario.realPorts = true;
    } else if (cmd == "ZONE") {
      if (!BeforeStart(cmd)) return;
      if (w.size() != 1) return Error("ZONE needs one time zone name, such as America/New_York");
      out_.scenario.zone = w[0];
    } else {
      Error("unknown command \"" + cmd + "\"");
    }
  }

  void At(const std::vector<std::string>& w) {
    if (w.size() != 1) return Error("AT needs one time in seconds");
    // Words are never empty, so the first character can be read. A "+" counts from the previous
    // AT: "AT 10" then "AT +5" gives 15.
    const bool relative = w[0][0] == '+';
    const std::string number = relative ? w[0].substr(1) : w[0];
    if (!IsNumber(number) || Val(number) < 0) return Error("AT needs a time of 0 or more seconds");
    const double t = relative ? now_ + Val(number) : Val(number);
    // An equal time is allowed. A refused AT leaves now_ alone, so a later relative time counts
    // from the last accepted one.
    if (t < now_) return Error("AT goes back in time");
    now_ = t;
    out_.scenario.lastAt = t;
    // Even "AT 0" closes the part of the script where start settings are allowed.
    sawAt_ = true;
  }

  ParsedScenario out_;
  int line_ = 0;
  double now_ = 0;
  bool sawAt_ = false;
};

}  // namespace

std::optional<std::string> Unescape(std::string_view text, std::string* why) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    const char e = i + 1 < text.size() ? text[i + 1] : '\0';
    ++i;
    if (e == 'r') out += '\r';
    else if (e == 'n') out += '\n';
    else if (e == 't') out += '\t';
    else if (e == '\\') out += '\\';
    else if (e == 'x' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
             std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
      // Steps over the two digits; the loop's own increment then passes the last one.
      i += 2;
    } else {
      if (why) *why = e == '\0' ? "a text ends in a lone \"\\\"" : std::string("unknown escape \"\\") + e + "\"";
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> KeyText(std::string_view name) {
  // Returned before the upper-casing below, so "a" and "A" remain different keys.
  if (name.size() == 1) return std::string(name);
  const std::string up = UCase(name);
  for (const auto& k : kNamedKeys)
    if (up == k.name) return k.scan ? Extended(k.scan) : std::string(1, k.plain);
  // Alt gives an extended key by position in the letter table: Alt-X is index 23, scan 45. Ctrl
  // gives the control character, from 1 for A to 26 for Z, so Ctrl-N is 14.
  const bool alt = up.rfind("ALT-", 0) == 0, ctrl = up.rfind("CTRL-", 0) == 0;
  const std::string letter = alt ? up.substr(4) : ctrl ? up.substr(5) : "";
  if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') {
    if (alt) return Extended(kLetterScan[letter[0] - 'A']);
    return std::string(1, static_cast<char>(letter[0] - 'A' + 1));
  }
  // A single escaped character, e.g. \x1b.
  if (name[0] == '\\') {
    auto text = Unescape(name);
    // An escape that yields more than one character, or a faulty one, falls through to the
    // unknown-key result.
    if (text && text->size() == 1) return text;
  }
  return std::nullopt;
}

ParsedScenario ParseScenario(std::string_view script) { return Parser().Run(script); }

}  // namespace zorp
