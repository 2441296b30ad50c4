/*
 * Starts the program from options on small in-memory file trees and checks the state it leaves:
 * the own station's row, the settings, the map list and view, the configuration file, the TNC port
 * and the timers. MapTree and TwoListTree supply the maps that start-up needs, and WithCall builds
 * options carrying a call, named settings and an optional own text. Tests put old state, waiting
 * keys, port input or a later clock in place before StartUp, so that what it resets or stamps can
 * be seen.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "base/station_table.h"
#include "base/text.h"
#include "maps/map_fixture.h"
#include "test_rig.h"

namespace zorp {
namespace {

// The first slash counts and text before it is skipped, so "x /HF /MOB" gives HF. The extension is
// cut to three letters, as GPSX shows. N alone, in either case, turns off the backup reload and
// keeps ZRP, but NOV is an ordinary extension.
TEST(StartUp, CommandSwitchTable) {
  const struct {
    const char* line;
    const char* extension;
    bool noReload;
  } cases[] = {
      {"", "ZRP", false},     {"/WX", "WX", false},    {"/n", "ZRP", true},         {"/N ", "ZRP", true},
      {"/NOV", "NOV", false}, {"/GPSX", "GPS", false}, {"x /HF /MOB", "HF", false}, {"/", "ZRP", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    StartOptions o;
    ReadCommandSwitch(o, c.line);
    EXPECT_EQ(o.ConfigExtension, c.extension);
    EXPECT_EQ(o.NoBackupReload, c.noReload);
  }
}

// Start-up reads a map list and draws its map: the smallest working tree that has them.
std::unique_ptr<Files> MapTree() {
  auto files = std::make_unique<test::MemoryFiles>();
  // The list opens with its own view and the number of maps, then has one line for each map after
  // the BEGIN mark. The count has to match those lines when a map is added.
  files->content["MAPLISTS\\MAPLIST.USA"] = "40,lat\r\n75,lon\r\n64,range\r\n1,maps\r\n* BEGIN *\r\nT,40,75,100\r\n";
  files->content["MAPS\\T.MAP"] = "41,\r\n76,\r\n100,\r\n0,\r\n0,\r\n0,\r\n0,\r\nLineFormat\r\n";
  return files;
}

struct StartRig : test::Rig {
  StartRig() : test::Rig(test::TestStart(), MapTree()) {}
};

StartOptions WithCall(std::vector<std::pair<std::string, std::string>> settings = {},
                      std::optional<std::string> own = std::nullopt) {
  StartOptions o;
  o.OwnCall = "N0CALL-9";
  // Without a text the own row gets a zero position, as the settings test below shows.
  o.OwnText = own;
  o.Settings = std::move(settings);
  return o;
}

TEST(StartUp, PlayerStartReadsAsAConfigurationWithThatCall) {
  StartRig r;
  Zorp& z = r.z;
  // Leftovers in the history, the selection and the page, which start-up must replace.
  z.stn.Hist(3) = PadTo("xyz", 23);
  z.stn.SelectedStn = 4;
  z.ui.ScreenPage = Page::Map;
  r.platform.virtualClock().Advance(7);
  StartUp(z, WithCall({}, "4000.00N/07500.00W>mobile"));
  EXPECT_EQ(z.stn.Line(0), Line80("N0CALL-9  @221930z4000.00N/07500.00W>mobile"));
  EXPECT_EQ(z.tnc.MYCALL, "N0CALL-9");
  EXPECT_EQ(z.ui.ScreenRows, 25);
  EXPECT_EQ(z.ui.PageRows, 16);
  EXPECT_EQ(z.ui.ScreenPage, Page::Map);  // the first map is on screen
  EXPECT_TRUE(z.trap.Installed);
  EXPECT_FALSE(z.loop.MousePresent);
  EXPECT_EQ(z.stn.Hist(3), std::string(23, ' '));
  EXPECT_EQ(z.stn.SelectedStn, -1);
  EXPECT_EQ(z.loop.LastKeyTime, z.io.clock().Timer());
  EXPECT_EQ(z.tnc.Port1, nullptr);  // no TNC port by default
}

// The tree again, with a second list that maps a place abroad the default list does not.
std::unique_ptr<Files> TwoListTree() {
  auto files = std::make_unique<test::ListedFiles>();
  const std::unique_ptr<Files> usa = MapTree();
  // The cast holds because MapTree builds a MemoryFiles. The content is copied, since the first
  // tree is gone when this function returns.
  files->content = static_cast<test::MemoryFiles&>(*usa).content;
  // East longitudes are negative, so Munich stands at -11.58. The list's own view of 50, -10 and
  // 1024 differs from the configured one, which shows whether loading the list overwrites it.
  files->content["MAPLISTS\\MAPLIST.EUR"] =
      "50,lat\r\n-10,lon\r\n1024,range\r\n2,maps\r\n* BEGIN *\r\nEUROPE,52,-10,2500\r\nMUNICH,48.14,-11.58,60\r\n";
  files->content["MAPS\\MUNICH.MAP"] = "48.5,\r\n-11,\r\n100,\r\n0,\r\n0,\r\n0,\r\n0,\r\nLineFormat\r\n";
  return files;
}

TEST(StartUp, AStationAbroadGetsTheListOfItsPlaceAndKeepsItsView) {
  test::Rig r(test::TestStart(), TwoListTree());
  // The own position is the same place as the view: 08.40 minutes are 0.14 of a degree and 34.80
  // minutes are 0.58, giving 48.14 and -11.58.
  StartUp(r.z, WithCall({{"ViewLat", "48.14"}, {"ViewLon", "-11.58"}, {"ViewRange", "16"}}, "4808.40N/01134.80E-"));
  EXPECT_EQ(r.z.set.MapListName, "EUR");
  EXPECT_EQ(r.z.maps.MapCount, 2);
  EXPECT_FLOAT_EQ(r.z.set.ViewLat, 48.14);
  EXPECT_EQ(r.z.set.ViewRange, 16);
  // MUNICH is the second line of the list and is chosen over the much wider EUROPE.
  EXPECT_EQ(r.z.view.MapIndex, 2);
  EXPECT_EQ(r.z.maps.Slots[static_cast<size_t>(r.z.maps.CurSlot)].SlotFile, "MUNICH.MAP");
  EXPECT_EQ(r.z.io.screen().RowText(25).find("Hit HOME"), std::string::npos);
  // A station at home on the default list's map reads no other list.
  test::Rig home(test::TestStart(), TwoListTree());
  // Points into the files the rig owns, to read the names opened during start-up; it must not
  // outlive home.
  const auto* files = static_cast<test::ListedFiles*>(&home.z.io.files());
  StartUp(home.z, WithCall({{"ViewLat", "40"}, {"ViewLon", "75"}}, "4000.00N/07500.00W-"));
  EXPECT_EQ(home.z.set.MapListName, "USA");
  for (const std::string& name : files->opened) EXPECT_EQ(name.find("MAPLIST.EUR"), std::string::npos);
}

TEST(StartUp, AFreshDemoHomeGetsAConfigurationFileThatReadsBack) {
  StartRig r;
  StartOptions o = WithCall({{"ViewRange", "32"}, {"TimeZone", "-6"}}, "3836.42N/09015.54W-demo");
  o.Demo = true;
  StartUp(r.z, o);
  ASSERT_TRUE(r.z.io.files().Exists("CFIG821.ZRP"));

  test::Rig again(test::TestStart(), MapTree());
  auto& files = static_cast<test::MemoryFiles&>(again.z.io.files());
  // Only the files are carried over. The second start gets empty options, so its call, position,
  // range and zone must come from the configuration that the first one wrote.
  files.content = static_cast<test::MemoryFiles&>(r.z.io.files()).content;
  StartUp(again.z, StartOptions{});
  EXPECT_EQ(again.z.tnc.MYCALL, "N0CALL-9");
  EXPECT_EQ(Mid(again.z.stn.Line(0), 19, 18), "3836.42N/09015.54W");
  EXPECT_EQ(again.z.set.ViewRange, 32);
  EXPECT_EQ(again.z.set.TimeZone, -6);
}

TEST(StartUp, SettingsComeAfterTheDefaults) {
  StartRig r;
  StartUp(r.z, WithCall({{"TimeZone", "0"}, {"CwSpeed", "13"}}));
  EXPECT_EQ(r.z.set.CwSpeed, 13);
  // The rig's clock starts at 14:30 local time. Zone 0 leaves it at 1430, whereas the default zone
  // in the first start-up test gives 1930, so the setting must be in force before the row is
  // stamped.
  EXPECT_EQ(Mid(r.z.stn.Line(0), 11, 8), "@221430z");  // the stamp uses the zone that was set
  // The position starts in column 19 of an 80-column row, which leaves 62 columns to compare.
  EXPECT_EQ(Mid(r.z.stn.Line(0), 19), PadTo("0000.00N/00000.00W-", 62));
}

TEST(StartUp, DiscardsAtMostTwentyPendingKeys) {
  StartRig r;
  r.Keys(std::string(25, 'k'));
  StartUp(r.z, WithCall());
  // The first map draw stops at a waiting key and queues it for the command loop.
  EXPECT_EQ(r.platform.KeysWaiting() + (r.z.ui.QueuedKey.empty() ? 0 : 1), 5u);
}

// A weather station keeps its position and loses its old comment. A GPS on either port does the
// reverse: the position is zeroed, while the symbol and comment stay.
TEST(StartUp, OwnRowForConfiguredDevices) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    const char* in;   // columns 19 onward as configured
    const char* out;  // and after start-up
  } cases[] = {
      {"weather station", {{"WxDevice", "-1"}}, "4000.00N/07500.00W_old comment", "4000.00N/07500.00W_No WX data"},
      {"GPS on the device port", {{"GpsDevice", "-1"}}, "4000.00N/07500.00W>mobile", "0000.00N/00000.00W>mobile"},
      {"GPS sharing the TNC port", {{"HSPmode", "-1"}}, "4000.00N/07500.00W>mobile", "0000.00N/00000.00W>mobile"},
      {"nothing configured", {}, "4000.00N/07500.00W>mobile", "4000.00N/07500.00W>mobile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRig r;
    StartUp(r.z, WithCall(c.settings, c.in));
    EXPECT_EQ(Mid(r.z.stn.Line(0), 19), PadTo(c.out, 62));
  }
}

TEST(StartUp, OpensTheTncPortAndDropsWhatItAlreadySent) {
  StartRig r;
  // Text waiting before the port is opened must be gone afterwards from both the channel and
  // TNCbuffer, so that it is not taken for received data.
  r.platform.channel(1).input = "cmd:\r\n";
  StartUp(r.z, WithCall({{"TncPortOn", "-1"}, {"TNCport", "COM2:"}}));
  ASSERT_NE(r.z.tnc.Port1, nullptr);
  EXPECT_EQ(r.platform.channel(1).name, "COM2:");
  EXPECT_EQ(r.platform.channel(1).input, "");
  EXPECT_EQ(r.z.tnc.TNCbuffer, "");
  EXPECT_GE(r.z.io.clock().Elapsed(), 0.02);
}

TEST(StartUp, SharingMasterStartsItsPeriodNow) {
  StartRig r;
  // Moves the clock off its starting moment, so that the share time has to be the time of this
  // start. A rig with mode S keeps 0.
  r.platform.virtualClock().Advance(3);
  StartUp(r.z, WithCall({{"ShareMode", "M"}}));
  EXPECT_EQ(r.z.loop.ShareTime, r.z.io.clock().Timer());
  StartRig s;
  StartUp(s.z, WithCall({{"ShareMode", "S"}}));
  EXPECT_EQ(s.z.loop.ShareTime, 0);
}

}  // namespace
}  // namespace zorp
