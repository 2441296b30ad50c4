// What the simulated and the emulated TNC read alike: the command bytes the computer types, and the
// words of a command line.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zorp::detail {

// The line the computer types at a TNC, byte by byte: Ctrl-C asks for command mode and drops what
// was typed, a carriage return ends the line, backspace and delete take back a character, Ctrl-X
// drops the line, other control characters are ignored, and a line keeps at most `cap` characters.
class TypedLine {
 public:
  enum class Event { None, CommandMode, LineEnd, Typed };
  explicit TypedLine(std::size_t cap) : cap_(cap) {}
  Event Take(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0x03) {
      line_.clear();
      return Event::CommandMode;
    }
    if (c == '\r') return Event::LineEnd;
    if (c == 0x08 || c == 0x7f) {
      if (!line_.empty()) line_.pop_back();
    } else if (c == 0x18) {
      line_.clear();
    } else if (c >= 0x20 && line_.size() < cap_) {
      line_ += ch;
      return Event::Typed;
    }
    return Event::None;
  }
  // The line a LineEnd ended; the next one starts empty.
  std::string Finish() {
    std::string line;
    line.swap(line_);
    return line;
  }

 private:
  std::size_t cap_;
  std::string line_;
};

// The words of a TNC command line: blanks, commas and tabs separate ("UNPROTO ZORP VIA WIDE1-1,WIDE2-1").
inline std::vector<std::string> TncWords(std::string_view text) {
  std::vector<std::string> words;
  std::string w;
  for (char c : text) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

// The words of "DEST VIA NONE": the named path for no digipeaters, which the program sends as it
// stands. A TNC that took NONE for a call would send every frame through a digipeater of that name.
inline bool NoDigipeaters(const std::vector<std::string>& words) {
  return words.size() == 3 && (words[1] == "VIA" || words[1] == "V") && words[2] == "NONE";
}

// A call sign as the TNC takes it: 1 to 6 letters and digits, optionally "-" and an SSID 0..15.
inline bool ValidCall(const std::string& call) {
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

}  // namespace zorp::detail
