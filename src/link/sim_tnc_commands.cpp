// The simulated TNC's command mode: its command table, the settings it keeps and what each command
// answers.
#include "link/sim_tnc.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text.h"
#include "link/detail/tnc_words.h"

namespace zorp {

namespace {

// Turns one typed line into the TNC's answer. Command splits the line into a command word and its
// argument, FindCommand looks the word up in kCommands, and the entry's Kind picks the branch that
// shows or changes a setting and builds the reply. Flags, numbers and plain values live in
// settings_ under the full command name; the calls, UNPROTO, the beacon and its text have members
// of their own. ResetSettings fills settings_ from the same table, so it has to run before those
// settings can show a value.
enum class Kind {
  Flag,
  Number,
  Value,
  Call,
  Unproto,
  Text,
  Beacon,
  Converse,
  Disconnect,
  Connect,
  Display,
  Mheard,
  Restart
};

struct CommandDef {
  const char* name;
  size_t minLen;  // the shortest abbreviation the TNC takes
  Kind kind;
  const char* initial;  // the value a fresh TNC holds (flags and numbers)
};

// Alphabetical, as the TNC's own list: the first entry the typed word abbreviates wins.
const CommandDef kCommands[] = {
    {"AUTOLF", 2, Kind::Flag, "ON"},    {"AX25L2V2", 2, Kind::Flag, "ON"},   {"BEACON", 1, Kind::Beacon, ""},
    {"BKONDEL", 2, Kind::Flag, "ON"},   {"BTEXT", 2, Kind::Text, ""},        {"CONNECT", 1, Kind::Connect, ""},
    {"CONOK", 4, Kind::Flag, "ON"},     {"CONVERSE", 4, Kind::Converse, ""}, {"CPACTIME", 2, Kind::Flag, "OFF"},
    {"CTEXT", 2, Kind::Text, ""},       {"DAYSTAMP", 3, Kind::Flag, "OFF"},  {"DISCONNE", 1, Kind::Disconnect, ""},
    {"DISPLAY", 4, Kind::Display, ""},  {"DWAIT", 2, Kind::Number, "0"},     {"ECHO", 1, Kind::Flag, "OFF"},
    {"FLOW", 1, Kind::Flag, "OFF"},     {"FRACK", 2, Kind::Number, "3"},     {"FULLDUP", 2, Kind::Flag, "OFF"},
    {"HBAUD", 1, Kind::Number, "1200"}, {"HEADERLN", 2, Kind::Flag, "OFF"},  {"K", 1, Kind::Converse, ""},
    {"LFADD", 2, Kind::Flag, "OFF"},    {"MALL", 2, Kind::Flag, "ON"},       {"MAXFRAME", 3, Kind::Number, "4"},
    {"MCOM", 4, Kind::Flag, "OFF"},     {"MCON", 2, Kind::Flag, "OFF"},      {"MHEARD", 2, Kind::Mheard, ""},
    {"MONITOR", 1, Kind::Flag, "ON"},   {"MRPT", 2, Kind::Flag, "ON"},       {"MSTAMP", 2, Kind::Flag, "OFF"},
    {"MYALIAS", 3, Kind::Call, ""},     {"MYCALL", 2, Kind::Call, ""},       {"PACLEN", 1, Kind::Number, "128"},
    {"PERSIST", 2, Kind::Number, "63"}, {"RESTART", 7, Kind::Restart, ""},   {"RETRY", 2, Kind::Number, "10"},
    {"SCREENLN", 2, Kind::Number, "0"}, {"SENDPAC", 3, Kind::Value, "$0D"},  {"SLOTTIME", 2, Kind::Number, "10"},
    {"TXDELAY", 2, Kind::Number, "30"}, {"UNPROTO", 1, Kind::Unproto, ""},   {"XFLOW", 1, Kind::Flag, "ON"},
};

// Compares case as it stands, so the caller passes the word in upper case. "MY" is too short for
// MYALIAS and finds MYCALL; "CO" finds CONNECT, while "CONV" no longer fits that and reaches
// CONVERSE. An entry added higher up can take over an abbreviation from a later one.
const CommandDef* FindCommand(const std::string& word) {
  for (const auto& c : kCommands) {
    const std::string_view name = c.name;
    if (word.size() >= c.minLen && word.size() <= name.size() && name.substr(0, word.size()) == word) return &c;
  }
  return nullptr;
}

// Digits only, so a sign or a point is refused. The limit of six keeps the value at 999999 or
// less, which std::atoi can return without overflow.
bool WholeNumber(const std::string& s) {
  if (s.empty() || s.size() > 6) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Puts back only the kinds that carry an initial value. The calls, texts, UNPROTO and beacon stay
// as they were, also after RESTART.
void SimTnc::ResetSettings() {
  for (const auto& c : kCommands)
    if (c.kind == Kind::Flag || c.kind == Kind::Number || c.kind == Kind::Value) settings_[c.name] = c.initial;
}

void SimTnc::Command(const std::string& typed) {
  const std::string line = Trim(typed);
  if (line.empty()) {
    Prompt();
    return;
  }
  const size_t blank = line.find(' ');
  const std::string word = UCase(line.substr(0, blank));
  // Without a blank there is no argument; npos + 1 would wrap to 0 and give the whole line back as
  // its own argument.
  const std::string rest = blank == std::string::npos ? std::string() : Trim(line.substr(blank + 1));
  const CommandDef* def = FindCommand(word);
  std::string reply;
  if (!def) {
    reply = "?EH";
  } else {
    const std::string name = def->name;
    switch (def->kind) {
      case Kind::Flag: {
        // A reference into settings_, so assigning to it stores the setting. The comma expressions
        // below build the reply first, which is why "was" reports the old value.
        std::string& value = settings_[name];
        const std::string arg = UCase(rest);
        if (arg.empty()) reply = name + " " + value;
        else if (arg == "ON" || arg == "Y" || arg == "YES") reply = name + " was " + value, value = "ON";
        else if (arg == "OFF" || arg == "N" || arg == "NO") reply = name + " was " + value, value = "OFF";
        else reply = "?bad parameter";
        break;
      }
      case Kind::Number: {
        std::string& value = settings_[name];
        // Going through atoi and back drops leading zeros: "007" is stored as "7".
        if (rest.empty()) reply = name + " " + value;
        else if (WholeNumber(rest)) reply = name + " was " + value, value = std::to_string(std::atoi(rest.c_str()));
        else reply = "?bad parameter";
        break;
      }
      case Kind::Value: {
        std::string& value = settings_[name];
        if (rest.empty()) reply = name + " " + value;
        else reply = name + " was " + value, value = UCase(Left(rest, 8));
        break;
      }
      case Kind::Call: {
        // Only MYCALL and MYALIAS have this kind, so whatever is not MYCALL is the alias.
        std::string& value = name == "MYCALL" ? myCall_ : myAlias_;
        const std::string arg = UCase(rest);
        if (arg.empty()) reply = name + " " + value;
        else if (detail::ValidCall(arg)) reply = name + " was " + value, value = arg;
        else reply = "?bad parameter";
        break;
      }
      case Kind::Unproto: {
        if (rest.empty()) {
          reply = "UNPROTO " + Unproto();
          break;
        }
        std::vector<std::string> words = detail::TncWords(UCase(rest));
        std::vector<std::string> via;
        // "DEST VIA DIGI,DIGI...": the digipeaters follow VIA (or V), at most 8 of them.
        bool ok = true;
        // Index 1 may only be VIA or V, and a call is expected from index 2 on: in "CQ VIA WIDE",
        // WIDE is the first digipeater. A ninth one refuses the whole command. When NoDigipeaters
        // holds, the loop does not run and via stays empty.
        for (size_t i = 1; i < words.size() && ok && !detail::NoDigipeaters(words); ++i) {
          if (i == 1 && (words[i] == "VIA" || words[i] == "V")) continue;
          if (i == 1 || !detail::ValidCall(words[i]) || via.size() == 8) ok = false;
          else via.push_back(words[i]);
        }
        // Separators alone ("UNPROTO ,") name no destination.
        if (!ok || words.empty() || !detail::ValidCall(words[0])) {
          reply = "?bad parameter";
          break;
        }
        // The old setting has to be put into words before the two members change. They change only
        // here, after every check, so a refused command leaves both alone.
        reply = "UNPROTO was " + Unproto();
        unDest_ = words[0];
        unVia_ = via;
        break;
      }
      case Kind::Text: {
        // BTEXT has its own member; CTEXT, the other text command, is kept in settings_. The text
        // keeps the case it was typed in.
        std::string& value = name == "BTEXT" ? btext_ : settings_[name];
        if (rest.empty()) {
          reply = name + " " + value;
        } else {
          reply = name + " was " + value;
          value = Left(rest, 120);
        }
        break;
      }
      case Kind::Beacon: {
        const std::vector<std::string> words = detail::TncWords(UCase(rest));
        auto show = [this] { return "EVERY " + std::to_string(static_cast<int>(beaconEvery_)); };
        if (words.empty()) {
          reply = "BEACON " + show();
          break;
        }
        size_t n = 0;
        // An empty word would match any name at length 0, hence the first test. With "B E 6" n
        // becomes 1 and the 6 is read; with "B 6" n stays 0; "B E" runs out of words and is
        // refused.
        if (!words[0].empty() && (std::string_view("EVERY").substr(0, words[0].size()) == words[0] ||
                                  std::string_view("AFTER").substr(0, words[0].size()) == words[0]))
          n = 1;
        if (n >= words.size() || !WholeNumber(words[n])) {
          reply = "?bad parameter";
          break;
        }
        reply = "BEACON was " + show();
        // 999 is lowered to 250, but a number of seven digits has already been refused.
        beaconEvery_ = std::min(250, std::atoi(words[n].c_str()));
        // The wait for the next beacon starts over from this command.
        lastBeacon_ = clock_.Elapsed();
        break;
      }
      case Kind::Converse:
        commandMode_ = false;
        if (!atLineStart_) EndLine();
        // Leaves before the common ending, as converse mode shows no "cmd:" prompt.
        return;
      case Kind::Disconnect: reply = "Link state is: DISCONNECTED"; break;
      case Kind::Connect:
        reply = rest.empty() ? std::string("Link state is: DISCONNECTED")
                             : "*** retry count exceeded\r\n*** DISCONNECTED from " + UCase(rest);
        break;
      case Kind::Display:
        reply = "MYCALL " + myCall_ + "\r\nMYALIAS " + myAlias_ + "\r\nUNPROTO " + Unproto() + "\r\nBTEXT " + btext_;
        for (const auto& c : kCommands)
          if (c.kind == Kind::Flag) reply += std::string("\r\n") + c.name + " " + settings_[c.name];
        break;
      case Kind::Mheard:
        // Lists the last 20 entries: with 25 held it starts at index 5. The size test keeps the
        // unsigned subtraction from wrapping when there are fewer.
        for (size_t i = heard_.size() > 20 ? heard_.size() - 20 : 0; i < heard_.size(); ++i)
          reply += (reply.empty() ? "" : "\r\n") + heard_[i];
        break;
      case Kind::Restart: ResetSettings(); break;
    }
  }
  // RESTART, and MHEARD with nothing heard, leave the reply empty and get the prompt alone.
  if (!reply.empty()) {
    if (!atLineStart_) EndLine();
    Print(reply);
  }
  Prompt();
}

}  // namespace zorp
