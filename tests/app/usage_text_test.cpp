// "zorp --help" and the man page describe the same options and the same port forms.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/man_page_tags.h"

namespace zorp {
namespace {

using test::FirstWord;
using test::ManNames;
using test::Names;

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
