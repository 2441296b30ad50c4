// The emulated text TNC: command and converse modes, remembered commands, frames to monitored lines.
#include "link/tnc_emulation.h"

#include <algorithm>
#include <chrono>

#include "base/text.h"
#include "link/detail/tnc_words.h"

namespace zorp {

namespace {

// The monitored lines held for the program. The wire is read only while they leave room, so what
// the program has not taken yet waits in the system's buffers, where TCP's window or the serial
// line's flow control holds the sender back: nothing heard is dropped here.
constexpr std::size_t kOutputCap = 32 * 1024;
// A monitored line is at most about twice the bytes its frame took on the wire (a KISS frame of
// bare addresses; a feed's line of one character and LF): a read of half the room stays within it.
constexpr std::size_t kGrowth = 2;
// Less room than this waits for the program to read: reads of a few bytes would cost a system call
// each for next to nothing.
constexpr std::size_t kLeastRead = 1024;
constexpr double kBeaconUnit = 10;  // BEACON EVERY counts in 10-s units

// The command word abbreviates name when it is at least minLen characters of it.
bool Abbreviates(const std::string& word, std::string_view name, std::size_t minLen) {
  return word.size() >= minLen && word.size() <= name.size() && name.substr(0, word.size()) == word;
}

bool OnWord(const std::string& arg) { return arg == "ON" || arg == "Y" || arg == "YES"; }

// A two-port TNC's radio-port switches ("|A", "|0", "~a") that the program writes before a packet
// with no line end of their own: they are commands to a text TNC, never part of the packet.
std::string WithoutPortSwitch(std::string line) {
  for (;;) {
    const std::string head = line.substr(0, 2);
    if (head != "|A" && head != "|0" && head != "~a") return line;
    line.erase(0, 2);
  }
}

}  // namespace

TncEmulation::TncEmulation(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name)
    : wire_(std::move(wire)), settings_(std::move(settings)), name_(std::move(name)) {
  if (settings_.counts) counts_ = settings_.counts;
  // What the program last gave the TNC, taken as it would take the commands (nothing printed).
  const std::pair<const char*, const std::string*> presets[] = {
      {"MYCALL ", &settings_.myCall}, {"MYA ", &settings_.alias}, {"UN ", &settings_.unproto}};
  for (const auto& [command, value] : presets) {
    if (Trim(*value).empty()) continue;
    Command(command + *value);
  }
  out_.clear();
  head_ = 0;
  atLineStart_ = true;
}

TncEmulation::~TncEmulation() = default;

double TncEmulation::Now() const {
  if (settings_.now) return settings_.now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The link is set up on first use rather than in the constructor, so that the back-end's own
// members exist by then.
void TncEmulation::Begin() {
  if (started_) return;
  started_ = true;
  lastBeacon_ = Now();
  Start();
}

bool TncEmulation::Connected() {
  const bool connected = wire_->Connected();
  if (!connected && wire_->Alive()) detached_ = true;
  return connected;
}

void TncEmulation::Pump() {
  // Nothing reaches a wire that carries nothing yet; whoever comes to its far end gets the start.
  if (!Connected() && wire_->Alive()) return;
  if (detached_) {
    detached_ = false;
    started_ = false;
  }
  Begin();
  if (!wire_->Alive()) {
    if (!lostSeen_) WireLost();
    lostSeen_ = true;
    return;
  }
  const std::size_t held = out_.size() - head_;
  const std::size_t room = held < kOutputCap ? (kOutputCap - held) / kGrowth : 0;
  if (room >= kLeastRead) {
    const int waiting = wire_->Waiting();
    if (waiting > 0) Heard(wire_->Read(static_cast<int>(std::min(room, static_cast<std::size_t>(waiting)))));
  }
  if (beaconEvery_ > 0 && !beaconText_.empty() && Now() - lastBeacon_ >= beaconEvery_) {
    lastBeacon_ = Now();
    Transmit(beaconText_, Ax25Address{"BEACON", 0, false});
  }
}

int TncEmulation::Waiting() {
  Pump();
  return static_cast<int>(out_.size() - head_);
}

// The wire is looked at again only when what is held does not fill the read.
std::string TncEmulation::Read(int max) {
  const std::size_t want = static_cast<std::size_t>(std::max(0, max));
  if (out_.size() - head_ < want) Pump();
  const std::size_t n = std::min(out_.size() - head_, want);
  std::string bytes = out_.substr(head_, n);
  head_ += n;
  // What was read is let go of once it is most of the buffer: the program's small reads of a full
  // buffer would otherwise move the rest up each time.
  if (head_ == out_.size()) {
    out_.clear();
    head_ = 0;
  } else if (head_ > out_.size() / 2) {
    out_.erase(0, head_);
    head_ = 0;
  }
  return bytes;
}

void TncEmulation::Print(std::string_view text) {
  out_ += text;
  if (!text.empty()) atLineStart_ = text.back() == '\r' || text.back() == '\n';
}

void TncEmulation::EndLine() { Print("\r\n"); }

void TncEmulation::Prompt() {
  EndLine();
  Print("cmd:");
}

// A heard frame starts on a line of its own even after a "cmd:" prompt.
void TncEmulation::Deliver(const std::string& line) {
  ++counts_->heard;
  if (!atLineStart_) EndLine();
  Print(line);
  EndLine();
}

void TncEmulation::Write(std::string_view bytes) {
  Pump();
  for (char ch : bytes) {
    switch (in_.Take(ch)) {
      case detail::TypedLine::Event::CommandMode:
        commandMode_ = true;
        Prompt();
        break;
      case detail::TypedLine::Event::LineEnd: {
        const std::string line = in_.Finish();
        if (echo_) EndLine();
        if (commandMode_) Command(line);
        else if (!WithoutPortSwitch(line).empty()) Transmit(WithoutPortSwitch(line), destination_);
        break;
      }
      case detail::TypedLine::Event::Typed:
        if (echo_) Print(std::string_view(&ch, 1));
        break;
      case detail::TypedLine::Event::None: break;
    }
  }
}

std::string TncEmulation::UnprotoText() const {
  std::string text = Ax25AddressText(destination_);
  for (std::size_t i = 0; i < via_.size(); ++i) text += (i == 0 ? " VIA " : ",") + Ax25AddressText(via_[i]);
  return text;
}

void TncEmulation::Command(const std::string& typed) {
  const std::string line = Trim(typed);
  const std::size_t blank = line.find(' ');
  const std::string word = UCase(line.substr(0, blank));
  const std::string rest = blank == std::string::npos ? std::string() : Trim(line.substr(blank + 1));
  const std::string arg = UCase(rest);
  std::string reply;
  if (word.empty()) {
    // an empty line: just the prompt again
  } else if (Abbreviates(word, "CONVERSE", 4) || word == "K") {
    commandMode_ = false;
    if (!atLineStart_) EndLine();
    return;
  } else if (Abbreviates(word, "MYALIAS", 3)) {
    if (arg.empty()) {
      for (const auto& a : aliases_) reply += (reply.empty() ? "MYALIAS " : "/") + Ax25AddressText(a);
      if (reply.empty()) reply = "MYALIAS";
    } else {
      // A TNC with two radio ports is given one alias per port: "ECHO/RELAY".
      std::vector<Ax25Address> aliases;
      std::string part;
      bool ok = true;
      for (std::size_t i = 0; i <= arg.size() && ok; ++i) {
        if (i == arg.size() || arg[i] == '/') {
          Ax25Address a;
          if (ParseAx25Address(Trim(part), a) && !a.repeated) aliases.push_back(a);
          else ok = false;
          part.clear();
        } else {
          part += arg[i];
        }
      }
      if (ok) aliases_ = aliases;
      else reply = "?bad parameter";
    }
  } else if (Abbreviates(word, "MYCALL", 2)) {
    Ax25Address call;
    if (arg.empty()) reply = "MYCALL " + Ax25AddressText(myCall_);
    else if (ParseAx25Address(arg, call) && !call.repeated) myCall_ = call;
    else reply = "?bad parameter";
  } else if (Abbreviates(word, "UNPROTO", 1)) {
    if (arg.empty()) {
      reply = "UNPROTO " + UnprotoText();
    } else {
      // "DEST VIA DIGI,DIGI...": the digipeaters follow VIA (or V), at most eight of them.
      const std::vector<std::string> words = detail::TncWords(arg);
      Ax25Address destination;
      std::vector<Ax25Address> via;
      bool ok = ParseAx25Address(words[0], destination) && !destination.repeated;
      if (words.size() > 1 && words[1] != "VIA" && words[1] != "V") ok = false;
      if (words.size() == 2) ok = false;
      for (std::size_t i = 2; i < words.size() && ok && !detail::NoDigipeaters(words); ++i) {
        Ax25Address digi;
        if (via.size() == kMaxDigipeaters || !ParseAx25Address(words[i], digi) || digi.repeated) ok = false;
        else via.push_back(digi);
      }
      if (ok) {
        destination_ = destination;
        via_ = via;
      } else {
        reply = "?bad parameter";
      }
    }
  } else if (Abbreviates(word, "BTEXT", 2)) {
    if (rest.empty()) reply = "BTEXT " + beaconText_;
    else beaconText_ = Left(rest, 120);
  } else if (Abbreviates(word, "BEACON", 1)) {
    // "B E n" / "BEACON EVERY n": a beacon every n times 10 s, 0 none.
    const std::vector<std::string> words = detail::TncWords(arg);
    std::size_t n = 0;
    if (!words.empty() && (Abbreviates(words[0], "EVERY", 1) || Abbreviates(words[0], "AFTER", 1))) n = 1;
    if (n < words.size() && !words[n].empty() &&
        std::all_of(words[n].begin(), words[n].end(), [](char c) { return c >= '0' && c <= '9'; })) {
      beaconEvery_ = std::min(250.0, Val(words[n])) * kBeaconUnit;
      lastBeacon_ = Now();
    } else if (!words.empty()) {
      reply = "?bad parameter";
    }
  } else if (Abbreviates(word, "ECHO", 1)) {
    if (!arg.empty()) echo_ = OnWord(arg);
  }
  // Every other command sets something a TNC would hold and this link has no use for: accepted.
  if (!reply.empty()) {
    if (!atLineStart_) EndLine();
    Print(reply);
  }
  Prompt();
}

void TncEmulation::Transmit(const std::string& info, const Ax25Address& destination) {
  if (!HasMyCall()) {
    ++counts_->unsent;
    return;
  }
  UiFrame frame;
  frame.destination = destination;
  frame.source = myCall_;
  frame.digipeaters = via_;
  frame.info = info;
  Send(frame);
}

}  // namespace zorp
