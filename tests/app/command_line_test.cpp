/*
 * Checks how argument lists become a CommandLine, how that becomes the StartOptions of a run, and
 * how the home directory is chosen. Parsing reports a mistake as text in the error field, so an
 * empty error stands for success and the tests look at it beside the parsed fields. The demo tests
 * pass the parsed result on to StartOptionsFrom, with a second argument telling whether a saved
 * configuration exists. The environment is handed to HomeDirFrom as plain values, so the results
 * don't depend on the machine running the tests.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/home_paths.h"
#include "base/station_table.h"
#include "base/text.h"

namespace zorp {
namespace {

TEST(CommandLine, HeadlessRun) {
  // Mixes both spellings of an option's value, a separate argument and one joined by "=".
  const auto cl = ParseCommandLine({"--home", "/tmp/h", "--headless", "--script=s.zs", "--dump", "d", "--seed", "42"});
  EXPECT_EQ(cl.error, "");
  EXPECT_EQ(cl.home, "/tmp/h");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.script, "s.zs");
  EXPECT_EQ(cl.dump, "d");
  EXPECT_EQ(cl.seed, 42u);
}

// An extension is upper-cased and cut to three characters, so "/ABCD" gives "ABC". "/N" alone, in
// either case, is a switch that leaves the extension at "ZRP", while "/NO" is an ordinary
// extension.
TEST(CommandLine, ConfigurationExtension) {
  struct Row {
    std::vector<std::string> args;
    std::string ext;
    bool noReload;
  };
  const std::vector<Row> rows = {
      {{}, "ZRP", false},    {{"/wx"}, "WX", false}, {{"/ABCD"}, "ABC", false},    {{"/N"}, "ZRP", true},
      {{"/n"}, "ZRP", true}, {{"/NO"}, "NO", false}, {{"/WX", "/N"}, "WX", false},  // only the first "/" counts
  };
  for (const auto& r : rows) {
    const auto cl = ParseCommandLine(r.args);
    EXPECT_EQ(cl.error, "");
    // The first row has no arguments, so args[0] may only be read after the empty check.
    EXPECT_EQ(cl.configExtension, r.ext) << (r.args.empty() ? "" : r.args[0]);
    EXPECT_EQ(cl.noBackupReload, r.noReload) << (r.args.empty() ? "" : r.args[0]);
  }
}

TEST(CommandLine, Mistakes) {
  // The row with seed -3 also gives --headless and --script, so a missing partner option can't be
  // what makes it fail.
  const std::vector<std::vector<std::string>> rows = {
      {"--headless"},
      {"--script", "x"},
      {"--home"},
      {"--seed", "-3", "--headless", "--script", "x"},
      {"--frob"},
      {"stray"},
      {"/a.b"},
      {"--demo=1"},
      {"--home="},
      {"--serve", "host.example.net:80"},
      {"--serve", "70000"},
      {"--serve"},
      {"--headless", "--script", "x", "--serve", "8073"},
      {"--serve-secret", "admin"},
  };
  for (const auto& args : rows) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
  // --help doesn't end parsing: a bad argument after it is still reported.
  EXPECT_EQ(ParseCommandLine({"--help", "--frob"}).error, "unknown argument \"--frob\"");
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
}

TEST(CommandLine, ServeTakesAPortAndAnAddress) {
  CommandLine cl = ParseCommandLine({"--demo", "--serve", "8073"});
  EXPECT_EQ(cl.error, "");
  EXPECT_TRUE(cl.serve);
  EXPECT_EQ(cl.serveAddress, "127.0.0.1");
  EXPECT_EQ(cl.servePort, 8073);
  cl = ParseCommandLine({"--serve=0.0.0.0:80"});
  EXPECT_EQ(cl.serveAddress, "0.0.0.0");
  EXPECT_EQ(cl.servePort, 80);
  EXPECT_FALSE(ParseCommandLine({"--demo"}).serve);
  EXPECT_EQ(ParseCommandLine({"--serve-secret", "watch"}).serveSecret, "watch");
}

TEST(CommandLine, DemoStartsOnTheSimulatedTncInTheDemoMetro) {
  const StartOptions o = StartOptionsFrom(ParseCommandLine({"--demo"}));
  EXPECT_TRUE(o.Demo);
  EXPECT_EQ(o.OwnCall, "N0CALL");
  ASSERT_TRUE(o.OwnText);
  double lat = 0, lon = 0;
  // The position is the first 18 characters of OwnText. West longitude reads as positive, hence
  // 90.2 and not -90.2.
  ASSERT_TRUE(ReadPosition(Left(*o.OwnText, 18), lat, lon));
  EXPECT_NEAR(lat, 38.63, 0.2);  // St. Louis, where the demo traffic is
  EXPECT_NEAR(lon, 90.2, 0.2);
  const auto has = [&](const char* name, const char* value) {
    return std::find(o.Settings.begin(), o.Settings.end(), std::pair<std::string, std::string>{name, value}) !=
           o.Settings.end();
  };
  EXPECT_TRUE(has("TncPortOn", "-1"));
  EXPECT_TRUE(has("TNCport", "sim:"));
  EXPECT_TRUE(has("MapListName", "MID"));

  // A demo home with a saved configuration starts from it, still on the simulated TNC.
  const StartOptions saved = StartOptionsFrom(ParseCommandLine({"--demo", "/DEM"}), true);
  EXPECT_TRUE(saved.Demo);
  EXPECT_FALSE(saved.OwnCall);
  EXPECT_EQ(saved.ConfigExtension, "DEM");
  // The whole list is compared: with a saved configuration only the two TNC port settings are
  // forced, and call and map list are left to the saved file.
  EXPECT_EQ(saved.Settings,
            (std::vector<std::pair<std::string, std::string>>{{"TncPortOn", "-1"}, {"TNCport", "sim:"}}));
  // The saved flag alone doesn't turn on the demo.
  EXPECT_FALSE(StartOptionsFrom(ParseCommandLine({}), true).Demo);
}

// Each env row holds the program's own home, the data directory, the state directory and the
// user's home, in that order. Null, empty and relative directories fall through to the next
// choice: "rel/data" ends at /home/u/.local/share/zorp.
TEST(HomePaths, TheOptionThenZorpHomeThenTheXdgDirectories) {
  const struct {
    const char* option;
    bool demo;
    HomeEnv env;
    const char* want;
  } cases[] = {
      {"/opt/h", false, {"/z", "/x/data", "/x/state", "/home/u"}, "/opt/h"},
      {"/opt/h", true, {"/z", "/x/data", "/x/state", "/home/u"}, "/opt/h"},
      {"", false, {"/z", "/x/data", "/x/state", "/home/u"}, "/z"},
      {"", false, {"", "/x/data", "/x/state", "/home/u"}, "/x/data/zorp"},
      {"", false, {nullptr, nullptr, "/x/state", "/home/u"}, "/home/u/.local/share/zorp"},
      {"", false, {nullptr, "rel/data", nullptr, "/home/u"}, "/home/u/.local/share/zorp"},  // not absolute: unset
      {"", true, {"/z", "/x/data", "/x/state", "/home/u"}, "/x/state/zorp-demo"},           // never the operator's home
      {"", true, {"/z", "/x/data", "", "/home/u"}, "/home/u/.local/state/zorp-demo"},
      {"", true, {nullptr, nullptr, "state", "/home/u"}, "/home/u/.local/state/zorp-demo"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HomeDirFrom(c.option, c.demo, c.env), c.want) << c.option << " demo " << c.demo << " " << c.want;
}

}  // namespace
}  // namespace zorp
