// The words of a TNC command line, as the simulated and the emulated TNC both read them: blanks,
// commas and tabs separate ("UNPROTO ZORP VIA WIDE1-1,WIDE2-1").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorp::detail {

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

}  // namespace zorp::detail
