#include "link/sim_tnc.h"
#include "link/detail/tnc_words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/error_trap.h"
#include "core/text.h"

namespace zorp {

namespace {

// A real TNC's receive buffer is finite too: what does not fit while the program is busy elsewhere is
// lost, whole lines at a time, and the program never sees half a frame.
constexpr size_t kOutputCap = 32 * 1024;
constexpr size_t kTrafficLineCap = 250;
constexpr size_t kPendingCap = 200;

enum class Kind { Flag, Number, Value, Call, Unproto, Text, Beacon, Converse, Disconnect, Connect, Display, Mheard, Restart };

struct CommandDef {
  const char* name;
  size_t minLen;  // the shortest abbreviation the TNC takes
  Kind kind;
  const char* initial;  // the value a fresh TNC holds (flags and numbers)
};

// Alphabetical, as the TNC's own list: the first entry the typed word abbreviates wins.
const CommandDef kCommands[] = {
    {"AUTOLF", 2, Kind::Flag, "ON"},      {"AX25L2V2", 2, Kind::Flag, "ON"},   {"BEACON", 1, Kind::Beacon, ""},
    {"BKONDEL", 2, Kind::Flag, "ON"},     {"BTEXT", 2, Kind::Text, ""},        {"CONNECT", 1, Kind::Connect, ""},
    {"CONOK", 4, Kind::Flag, "ON"},       {"CONVERSE", 4, Kind::Converse, ""}, {"CPACTIME", 2, Kind::Flag, "OFF"},
    {"CTEXT", 2, Kind::Text, ""},
    {"DAYSTAMP", 3, Kind::Flag, "OFF"},   {"DISCONNE", 1, Kind::Disconnect, ""}, {"DISPLAY", 4, Kind::Display, ""},
    {"DWAIT", 2, Kind::Number, "0"},      {"ECHO", 1, Kind::Flag, "OFF"},      {"FLOW", 1, Kind::Flag, "OFF"},
    {"FRACK", 2, Kind::Number, "3"},      {"FULLDUP", 2, Kind::Flag, "OFF"},   {"HBAUD", 1, Kind::Number, "1200"},
    {"HEADERLN", 2, Kind::Flag, "OFF"},   {"K", 1, Kind::Converse, ""},        {"LFADD", 2, Kind::Flag, "OFF"},
    {"MALL", 2, Kind::Flag, "ON"},        {"MAXFRAME", 3, Kind::Number, "4"},  {"MCOM", 4, Kind::Flag, "OFF"},
    {"MCON", 2, Kind::Flag, "OFF"},
    {"MHEARD", 2, Kind::Mheard, ""},      {"MONITOR", 1, Kind::Flag, "ON"},    {"MRPT", 2, Kind::Flag, "ON"},
    {"MSTAMP", 2, Kind::Flag, "OFF"},     {"MYALIAS", 3, Kind::Call, ""},      {"MYCALL", 2, Kind::Call, ""},
    {"PACLEN", 1, Kind::Number, "128"},   {"PERSIST", 2, Kind::Number, "63"},  {"RESTART", 7, Kind::Restart, ""},
    {"RETRY", 2, Kind::Number, "10"},     {"SCREENLN", 2, Kind::Number, "0"},  {"SENDPAC", 3, Kind::Value, "$0D"},
    {"SLOTTIME", 2, Kind::Number, "10"},
    {"TXDELAY", 2, Kind::Number, "30"},   {"UNPROTO", 1, Kind::Unproto, ""},   {"XFLOW", 1, Kind::Flag, "ON"},
};

const CommandDef* FindCommand(const std::string& word) {
  for (const auto& c : kCommands) {
    const std::string_view name = c.name;
    if (word.size() >= c.minLen && word.size() <= name.size() && name.substr(0, word.size()) == word) return &c;
  }
  return nullptr;
}

// A call sign as the TNC takes it: 1 to 6 letters and digits, optionally "-" and an SSID 0..15.
bool ValidCall(const std::string& call) {
  const size_t dash = call.find('-');
  const std::string base = call.substr(0, dash);
  if (base.empty() || base.size() > 6) return false;
  for (char c : base)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  if (dash == std::string::npos) return true;
  const std::string ssid = call.substr(dash + 1);
  if (ssid.empty() || ssid.size() > 2) return false;
  for (char c : ssid)
    if (c < '0' || c > '9') return false;
  return std::atoi(ssid.c_str()) <= 15;
}

bool WholeNumber(const std::string& s) {
  if (s.empty() || s.size() > 6) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12.5" and "300", nothing else: a time must be all number.
bool ParseSeconds(const std::string& s, double& out) {
  if (s.empty() || s.size() > 12) return false;
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  if (!digit) return false;
  out = std::strtod(s.c_str(), nullptr);
  return std::isfinite(out);
}

// The information field of a monitored line ("" when it has no header colon).
std::string InfoOf(const std::string& line) {
  const size_t gt = line.find('>');
  if (gt == std::string::npos) return {};
  const size_t colon = line.find(':', gt);
  return colon == std::string::npos ? std::string() : line.substr(colon + 1);
}

// A message's addressee and text: ":ADDRESSEE:text" with the addressee padded to 9.
bool SplitMessage(const std::string& info, std::string& addressee, std::string& text) {
  if (info.size() < 11 || info[0] != ':' || info[10] != ':') return false;
  addressee = UCase(Trim(info.substr(1, 9)));
  text = info.substr(11);
  return !addressee.empty();
}

// The message number after the last "{" (at most 5 characters), or "".
std::string MessageNumber(const std::string& text) {
  const size_t brace = text.rfind('{');
  if (brace == std::string::npos) return {};
  std::string number = Trim(text.substr(brace + 1, 5));
  const size_t close = number.find('}');  // the reply-ack form "{nn}mm"
  if (close != std::string::npos) number.erase(close);
  return number;
}

bool IsPositionType(char t) { return t && std::string_view("!=@/`'").find(t) != std::string_view::npos; }

}  // namespace

SimTraffic ParseSimTraffic(std::string_view text) {
  SimTraffic t;
  double loop = -1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const size_t blank = trimmed.find(' ');
    const std::string head = trimmed.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : LTrim(trimmed.substr(blank + 1));
    double seconds = 0;
    if (head == "LOOP" && ParseSeconds(rest, seconds) && seconds > 0) {
      loop = seconds;
    } else if (head == "DIGI" && ValidCall(UCase(rest))) {
      t.digi = UCase(rest);
    } else if (ParseSeconds(head, seconds) && rest.size() <= kTrafficLineCap) {
      const size_t gt = rest.find('>');
      const std::string source = UCase(rest.substr(0, gt));
      const bool header = gt != std::string::npos && gt >= 1 && gt <= 9 && rest.find(':', gt) != std::string::npos;
      bool clean = header;
      // No line ends or NULs inside a frame; codes 28 and up can be Mic-E data.
      for (unsigned char c : rest)
        if (c < 28) clean = false;
      if (clean) t.events.push_back({seconds, rest, source});
      else ++t.skipped;
    } else {
      ++t.skipped;
    }
  }
  std::stable_sort(t.events.begin(), t.events.end(), [](const SimEvent& a, const SimEvent& b) { return a.at < b.at; });
  const double last = t.events.empty() ? 0 : t.events.back().at;
  t.loop = loop > 0 ? std::max(loop, last + 1) : last + 60;
  return t;
}

SimTnc::SimTnc(Clock& clock, SimTraffic traffic, std::string name)
    : clock_(clock), traffic_(std::move(traffic)), name_(std::move(name)) {
  passStart_ = clock_.Elapsed();
  lastBeacon_ = passStart_;
  for (const auto& c : kCommands)
    if (c.kind == Kind::Flag || c.kind == Kind::Number || c.kind == Kind::Value) settings_[c.name] = c.initial;
}

int SimTnc::Waiting() {
  Pump();
  return static_cast<int>(out_.size());
}

std::string SimTnc::Read(int max) {
  Pump();
  const size_t n = std::min(out_.size(), static_cast<size_t>(std::max(0, max)));
  std::string bytes = out_.substr(0, n);
  out_.erase(0, n);
  return bytes;
}

double SimTnc::InputDueIn() {
  Pump();
  const double now = clock_.Elapsed();
  double due = std::numeric_limits<double>::infinity();
  const auto& events = traffic_.events;
  if (!events.empty()) {
    const double loop = std::max(1.0, traffic_.loop);
    due = next_ < events.size() ? passStart_ + events[next_].at : passStart_ + loop + events.front().at;
  }
  for (const Pending& p : pending_) due = std::min(due, p.due);
  if (beaconEvery_ > 0 && !btext_.empty()) due = std::min(due, lastBeacon_ + beaconEvery_ * 10);
  return std::max(0.0, due - now);
}

void SimTnc::Write(std::string_view bytes) {
  Pump();
  for (char ch : bytes) {
    switch (in_.Take(ch)) {
      case detail::TypedLine::Event::CommandMode:
        commandMode_ = true;
        Prompt();
        break;
      case detail::TypedLine::Event::LineEnd: {
        const std::string line = in_.Finish();
        if (Flag("ECHO")) EndLine();
        if (commandMode_) Command(line);
        else if (!line.empty()) Transmit(line);
        break;
      }
      case detail::TypedLine::Event::Typed:
        if (Flag("ECHO")) Print(std::string(1, ch));
        break;
      case detail::TypedLine::Event::None: break;
    }
  }
}

std::string SimTnc::Unproto() const {
  std::string text = unDest_;
  for (size_t i = 0; i < unVia_.size(); ++i) text += (i == 0 ? " VIA " : ",") + unVia_[i];
  return text;
}

bool SimTnc::Flag(const std::string& name) const {
  const auto it = settings_.find(name);
  return it != settings_.end() && it->second == "ON";
}

double SimTnc::Random() {
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return static_cast<double>((rng_ * 0x2545f4914f6cdd1dULL) >> 11) / 9007199254740992.0;
}

void SimTnc::Print(std::string_view text) {
  if (out_.size() + text.size() > kOutputCap) return;
  out_ += text;
  if (!text.empty()) atLineStart_ = text.back() == '\r' || text.back() == '\n';
}

void SimTnc::EndLine() { Print(Flag("AUTOLF") ? "\r\n" : "\r"); }

// The prompt always stands at the start of a line of its own.
void SimTnc::Prompt() {
  EndLine();
  Print("cmd:");
}

std::string SimTnc::Expand(const std::string& line) {
  std::string out;
  out.reserve(line.size() + 16);
  for (size_t i = 0; i < line.size();) {
    if (line.compare(i, 3, "<T>") == 0) {
      const LocalTime now = clock_.Now();
      char stamp[16];
      std::snprintf(stamp, sizeof stamp, "%02d%02d%02d/", now.day % 100, now.hour % 100, now.minute % 100);
      out += stamp;
      i += 3;
    } else if (line.compare(i, 5, "<OWN>") == 0) {
      out += PadTo(myCall_, 9);
      i += 5;
    } else {
      out += line[i++];
    }
  }
  return out;
}

// One frame heard: a monitored line starts on a line of its own even after a "cmd:" prompt.
void SimTnc::Emit(const std::string& line) {
  if (!Flag("MONITOR")) return;
  if (out_.size() + line.size() + 2 > kOutputCap) return;
  if (!atLineStart_) EndLine();
  Print(line);
  EndLine();
  const std::string source = UCase(line.substr(0, line.find('>')));
  if (std::find(heard_.begin(), heard_.end(), source) == heard_.end()) heard_.push_back(source);
}

void SimTnc::Later(double delay, std::string line, bool expand) {
  if (pending_.size() >= kPendingCap) return;  // a flood of queries gets no more answers than the air holds
  pending_.push_back({clock_.Elapsed() + delay, std::move(line), expand});
}

void SimTnc::Pump() {
  const double now = clock_.Elapsed();
  const auto& events = traffic_.events;
  if (!events.empty()) {
    const double loop = std::max(1.0, traffic_.loop);
    // After a long sleep (hours of a virtual clock with the port unread) only the current pass plays.
    if (now - passStart_ > 2 * loop) {
      passStart_ += std::floor((now - passStart_) / loop - 1) * loop;
      next_ = 0;
      acked_.clear();
    }
    for (;;) {
      if (next_ < events.size() && passStart_ + events[next_].at <= now) {
        const SimEvent& e = events[next_++];
        const std::string line = Expand(e.line);
        const std::string info = InfoOf(line);
        std::string addressee, text;
        // A message to the operator is retried in the file; once acknowledged the sender stops.
        if (SplitMessage(info, addressee, text) && addressee == UCase(myCall_)) {
          const std::string number = MessageNumber(text);
          if (!number.empty() && acked_.count(e.source + "{" + number)) continue;
        }
        Emit(line);
        if (!info.empty() && IsPositionType(info[0])) lastReport_[e.source] = e.line;
        if (!info.empty() && info[0] == '>') lastStatus_[e.source] = e.line;
      } else if (next_ >= events.size() && passStart_ + loop <= now) {
        passStart_ += loop;
        next_ = 0;
        acked_.clear();
      } else {
        break;
      }
    }
  }
  if (!pending_.empty()) {
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    size_t done = 0;
    for (; done < pending_.size() && pending_[done].due <= now; ++done)
      Emit(pending_[done].expand ? Expand(pending_[done].line) : pending_[done].line);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  }
  if (beaconEvery_ > 0 && !btext_.empty() && now - lastBeacon_ >= beaconEvery_ * 10) {
    lastBeacon_ = now;
    const std::string dest = unDest_;
    unDest_ = "BEACON";
    Transmit(btext_);
    unDest_ = dest;
  }
}

void SimTnc::Command(const std::string& typed) {
  const std::string line = Trim(typed);
  if (line.empty()) {
    Prompt();
    return;
  }
  const size_t blank = line.find(' ');
  const std::string word = UCase(line.substr(0, blank));
  const std::string rest = blank == std::string::npos ? std::string() : Trim(line.substr(blank + 1));
  const CommandDef* def = FindCommand(word);
  std::string reply;
  if (!def) {
    reply = "?EH";
  } else {
    const std::string name = def->name;
    switch (def->kind) {
      case Kind::Flag: {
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
        std::string& value = name == "MYCALL" ? myCall_ : myAlias_;
        const std::string arg = UCase(rest);
        if (arg.empty()) reply = name + " " + value;
        else if (ValidCall(arg)) reply = name + " was " + value, value = arg;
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
        for (size_t i = 1; i < words.size() && ok && !detail::NoDigipeaters(words); ++i) {
          if (i == 1 && (words[i] == "VIA" || words[i] == "V")) continue;
          if (i == 1 || !ValidCall(words[i]) || via.size() == 8) ok = false;
          else via.push_back(words[i]);
        }
        if (!ok || !ValidCall(words[0])) {
          reply = "?bad parameter";
          break;
        }
        reply = "UNPROTO was " + Unproto();
        unDest_ = words[0];
        unVia_ = via;
        break;
      }
      case Kind::Text: {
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
        if (!words[0].empty() && (std::string_view("EVERY").substr(0, words[0].size()) == words[0] ||
                                  std::string_view("AFTER").substr(0, words[0].size()) == words[0]))
          n = 1;
        if (n >= words.size() || !WholeNumber(words[n])) {
          reply = "?bad parameter";
          break;
        }
        reply = "BEACON was " + show();
        beaconEvery_ = std::min(250, std::atoi(words[n].c_str()));
        lastBeacon_ = clock_.Elapsed();
        break;
      }
      case Kind::Converse:
        commandMode_ = false;
        if (!atLineStart_) EndLine();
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
        for (size_t i = heard_.size() > 20 ? heard_.size() - 20 : 0; i < heard_.size(); ++i)
          reply += (reply.empty() ? "" : "\r\n") + heard_[i];
        break;
      case Kind::Restart:
        for (const auto& c : kCommands)
          if (c.kind == Kind::Flag || c.kind == Kind::Number || c.kind == Kind::Value) settings_[c.name] = c.initial;
        break;
    }
  }
  if (!reply.empty()) {
    if (!atLineStart_) EndLine();
    Print(reply);
  }
  Prompt();
}

// One frame sent: the local digipeater repeats it and the TNC hears that copy.
void SimTnc::Transmit(const std::string& info) {
  if (!unVia_.empty()) {
    std::vector<std::string> path = unVia_;
    const std::string& first = path[0];
    // A WIDEn-N alias is used up one hop at a time; any other alias is replaced by the digipeater;
    // a digipeater named by its call marks itself.
    const size_t dash = first.find('-');
    const bool alias = first.compare(0, 4, "WIDE") == 0 || first.compare(0, 5, "TRACE") == 0 || first == "RELAY" ||
                       first == "ECHO" || first == "GATE" || !ValidCall(first);
    const bool wideN = first.size() >= 5 && dash != std::string::npos && first.compare(0, 4, "WIDE") == 0 &&
                       dash + 2 == first.size() && first[dash + 1] > '1' && first[dash + 1] <= '7';
    if (wideN) {
      path[0] = first.substr(0, dash + 1) + std::string(1, static_cast<char>(first[dash + 1] - 1));
      path.insert(path.begin(), traffic_.digi + "*");
    } else {
      path[0] = (alias ? traffic_.digi : first) + "*";
    }
    std::string header = myCall_ + ">" + unDest_;
    for (const auto& p : path) header += "," + p;
    // The operator's text is not a traffic line: no tokens are expanded in it.
    Later(1.2 + Random(), header + ":" + info, false);
  }
  Answer(info);
}

void SimTnc::Answer(const std::string& info) {
  std::string addressee, text;
  if (SplitMessage(info, addressee, text)) {
    if (UCase(Left(text, 3)) == "ACK") {
      acked_.insert(addressee + "{" + Trim(text.substr(3, 5)));
      return;
    }
    if (!HeardStation(addressee)) return;
    const std::string number = MessageNumber(text);
    const std::string header = addressee + ">ZORP," + traffic_.digi + "*:";
    if (!number.empty()) Later(3 + 5 * Random(), header + ":<OWN>:ack" + number);
    if (UCase(Left(text, 5)) == "?ZORP") AnswerQuery(addressee, static_cast<char>(std::toupper(At(text, 6))));
    return;
  }
  if (UCase(Left(info, 4)) == "?WX?") {
    // Weather stations report again: their last position has the weather symbol before the wind.
    for (const auto& call : heard_) {
      const auto it = lastReport_.find(call);
      if (it == lastReport_.end()) continue;
      const size_t wx = it->second.find("W_");
      if (wx != std::string::npos && std::isdigit(static_cast<unsigned char>(At(it->second, static_cast<int>(wx) + 3))))
        Later(2 + 10 * Random(), it->second);
    }
    return;
  }
  if (UCase(Left(info, 6)) == "?ZORP?") {
    int answers = 0;
    for (const auto& call : heard_) {
      if (answers == 10) break;
      if (lastReport_.count(call) == 0) continue;
      Later(2 + 25 * Random(), lastReport_[call]);
      ++answers;
    }
  }
}

void SimTnc::AnswerQuery(const std::string& from, char kind) {
  if (kind == 'S' || kind == '?' || kind == '\0') {
    if (lastStatus_.count(from)) Later(2 + 6 * Random(), lastStatus_[from]);
  }
  if (kind != 'S' && lastReport_.count(from)) Later(2 + 6 * Random(), lastReport_[from]);
}

bool SimTnc::HeardStation(const std::string& call) const {
  return std::any_of(traffic_.events.begin(), traffic_.events.end(), [&](const SimEvent& e) { return e.source == call; });
}

std::unique_ptr<SerialPort> OpenSimTnc(Clock& clock, Files& files, std::string name) {
  std::string file = Trim(Mid(name, 5));
  if (file.empty()) file = "DEMO\\TRAFFIC.SIM";
  auto in = files.Open(file, TextFile::Mode::Input);  // throws 53 / 76 when missing
  const std::string text = in->ReadAll();
  in->Close();
  return std::make_unique<SimTnc>(clock, ParseSimTraffic(text), std::move(name));
}

}  // namespace zorp
