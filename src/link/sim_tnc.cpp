// The simulated TNC: its two modes, the traffic it plays, the echoes and answers of its stations.
#include "link/sim_tnc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/error_trap.h"
#include "base/text.h"
#include "link/detail/tnc_words.h"

namespace zorp {

namespace {

// A real TNC's receive buffer is finite too: what does not fit while the program is busy elsewhere is
// lost, whole lines at a time, and the program never sees half a frame.
constexpr size_t kOutputCap = 32 * 1024;
constexpr size_t kPendingCap = 200;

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

SimTnc::SimTnc(Clock& clock, SimTraffic traffic, std::string name)
    : clock_(clock), traffic_(std::move(traffic)), name_(std::move(name)) {
  passStart_ = clock_.Elapsed();
  lastBeacon_ = passStart_;
  ResetSettings();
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
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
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

// One frame sent: the local digipeater repeats it and the TNC hears that copy.
void SimTnc::Transmit(const std::string& info) {
  if (!unVia_.empty()) {
    std::vector<std::string> path = unVia_;
    const std::string& first = path[0];
    // A WIDEn-N alias is used up one hop at a time; any other alias is replaced by the digipeater;
    // a digipeater named by its call marks itself.
    const size_t dash = first.find('-');
    const bool alias = first.compare(0, 4, "WIDE") == 0 || first.compare(0, 5, "TRACE") == 0 || first == "RELAY" ||
                       first == "ECHO" || first == "GATE" || !detail::ValidCall(first);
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
  return std::any_of(traffic_.events.begin(), traffic_.events.end(),
                     [&](const SimEvent& e) { return e.source == call; });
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
