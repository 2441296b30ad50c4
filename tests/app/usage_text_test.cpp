// "zorp --help" and the man page describe the same options and the same port forms.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"

namespace zorp {
namespace {

using Names = std::set<std::string>;

std::string FirstWord(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  return word;
}

// The --help text: the first word of each indented line, the options above the blank line after the
// usage lines and the port forms below the line that introduces them.
void HelpNames(Names& options, Names& ports) {
  std::istringstream in(UsageText());
  Names* into = &options;
  for (std::string line; std::getline(in, line);) {
    if (line.find("port") != std::string::npos && line.back() == ':') into = &ports;
    if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') into->insert(FirstWord(line));
  }
}

// The text a man-page font macro prints: its arguments without quotes, joined without blanks for the
// alternating-font macros (.BI, .BR, .IR), with "\-" as "-".
std::string MacroText(const std::string& line) {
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
void ManNames(Names& options, Names& ports) {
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

TEST(UsageText, HelpAndManPageNameTheSameOptionsAndPorts) {
  Names helpOptions, helpPorts, manOptions, manPorts;
  HelpNames(helpOptions, helpPorts);
  ManNames(manOptions, manPorts);
  EXPECT_EQ(helpOptions, manOptions);
  EXPECT_EQ(helpPorts, manPorts);
  // Both lists are read at all: the forms every user meets are among them.
  EXPECT_TRUE(helpOptions.count("--home") && helpOptions.count("/N") && helpOptions.count("--version"));
  EXPECT_TRUE(helpPorts.count("COM1:") && helpPorts.count("tcp:host:port") && helpPorts.count("kiss:pty"));
}

// Every option the --help text describes is one the command line takes.
TEST(UsageText, DescribedOptionsAreAccepted) {
  Names options, ports;
  HelpNames(options, ports);
  for (const std::string& o : options) {
    std::vector<std::string> args{o == "/XXX" ? "/ABC" : o};
    if (o == "--home" || o == "--data" || o == "--dump" || o == "--script") args.push_back("x");
    if (o == "--seed") args.push_back("7");
    if (o == "--serve") args.push_back("8073");
    if (o == "--serve-secret") args.push_back("watch");
    if (o == "--script" || o == "--dump" || o == "--seed") args.insert(args.begin(), "--headless");
    if (o == "--headless" || o == "--dump" || o == "--seed") args.insert(args.end(), {"--script", "x"});
    EXPECT_EQ(ParseCommandLine(args).error, "") << o;
  }
}

}  // namespace
}  // namespace zorp
