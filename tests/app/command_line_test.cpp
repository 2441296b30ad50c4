#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/home_paths.h"

namespace zorp {
namespace {

TEST(CommandLine, HeadlessRun) {
  const auto cl = ParseCommandLine({"--home", "/tmp/h", "--headless", "--script=s.zs", "--dump", "d", "--seed", "42"});
  EXPECT_EQ(cl.error, "");
  EXPECT_EQ(cl.home, "/tmp/h");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.script, "s.zs");
  EXPECT_EQ(cl.dump, "d");
  EXPECT_EQ(cl.seed, 42u);
}

TEST(CommandLine, ConfigurationExtension) {
  struct Row {
    std::vector<std::string> args;
    std::string ext;
    bool noReload;
  };
  const std::vector<Row> rows = {
      {{}, "ZRP", false},          {{"/wx"}, "WX", false},       {{"/ABCD"}, "ABC", false},
      {{"/N"}, "ZRP", true},       {{"/n"}, "ZRP", true},        {{"/NO"}, "NO", false},
      {{"/WX", "/N"}, "WX", false},  // only the first "/" counts
  };
  for (const auto& r : rows) {
    const auto cl = ParseCommandLine(r.args);
    EXPECT_EQ(cl.error, "");
    EXPECT_EQ(cl.configExtension, r.ext) << (r.args.empty() ? "" : r.args[0]);
    EXPECT_EQ(cl.noBackupReload, r.noReload) << (r.args.empty() ? "" : r.args[0]);
  }
}

TEST(CommandLine, Mistakes) {
  const std::vector<std::vector<std::string>> rows = {
      {"--headless"}, {"--script", "x"}, {"--home"}, {"--seed", "-3", "--headless", "--script", "x"},
      {"--frob"},     {"stray"},         {"/a.b"},   {"--demo=1"}, {"--home="},
  };
  for (const auto& args : rows) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
  EXPECT_EQ(ParseCommandLine({"--help", "--frob"}).error, "unknown argument \"--frob\"");
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
}

TEST(CommandLine, DemoStartsFreshWithoutTnc) {
  const StartOptions o = StartOptionsFrom(ParseCommandLine({"--demo"}));
  EXPECT_TRUE(o.Demo);
  EXPECT_EQ(o.OwnCall, "N0CALL");
  EXPECT_EQ(o.Settings, (std::vector<std::pair<std::string, std::string>>{{"TncPortOn", "0"}, {"TNCport", "NONE"}}));
}

TEST(HomePaths, Choice) {
  EXPECT_EQ(HomeDirFrom("/opt/h", "/z", "/home/u"), "/opt/h");
  EXPECT_EQ(HomeDirFrom("", "/z", "/home/u"), "/z");
  EXPECT_EQ(HomeDirFrom("", "", "/home/u"), "/home/u/.local/share/zorp");
  EXPECT_EQ(HomeDirFrom("", nullptr, "/home/u"), "/home/u/.local/share/zorp");
}

}  // namespace
}  // namespace zorp
