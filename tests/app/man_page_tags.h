// Reading the man page zorp.1 the way the tests compare it with the program's own lists: the tags of
// its OPTIONS and PORTS sections.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace zorp::test {

using Names = std::set<std::string>;

inline std::string FirstWord(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  return word;
}

// The text a man-page font macro prints: its arguments without quotes, joined without blanks for the
// alternating-font macros (.BI, .BR, .IR), with "\-" as "-".
inline std::string MacroText(const std::string& line) {
  const std::string macro = FirstWord(line);
  std::string rest = line.substr(macro.size());
  std::string out, arg;
  bool quoted = false, any = false;
  auto flush = [&] {
    if (any) out += (macro.size() == 3 || out.empty()) ? arg : " " + arg;
    arg.clear();
    any = false;
  };
  for (char c : rest) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      flush();
    } else {
      arg += c;
      any = true;
    }
  }
  flush();
  for (size_t at; (at = out.find("\\-")) != std::string::npos;) out.replace(at, 2, "-");
  for (size_t at; (at = out.find("\\fP")) != std::string::npos;) out.erase(at, 3);
  for (size_t at; (at = out.find("\\fI")) != std::string::npos;) out.erase(at, 3);
  return out;
}

// The man page: the first word of each tagged paragraph's tag in the OPTIONS and PORTS sections.
inline void ManNames(Names& options, Names& ports) {
  std::ifstream in(std::string(ZORP_TEST_DIR) + "/../zorp.1");
  ASSERT_TRUE(in) << "zorp.1 not found";
  Names* into = nullptr;
  bool tag = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH ", 0) == 0) {
      into = line == ".SH OPTIONS" ? &options : line == ".SH PORTS" ? &ports : nullptr;
    } else if (line == ".TP") {
      tag = true;
    } else if (tag) {
      tag = false;
      if (into) into->insert(FirstWord(MacroText(line)));
    }
  }
}

}  // namespace zorp::test
