#include "storage/help_viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/error_trap.h"
#include "decode/reception.h"
#include "decode/report.h"
#include "maps/map_view.h"
#include "shell/keys.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::StorageRig;

std::string Numbered(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(ShowTextFile, NamesCompletedByWhere) {
  const struct {
    const char* asked;
    int where;
    const char* opened;
  } cases[] = {
      {"UNPROTO.sys", 0, "SYSTEM\\UNPROTO.sys"},
      {"AEA", 1, "README\\AEA.TXT"},
      {"\\NOTES", 99, "\\NOTES.TXT"},
      {"", 1, "README\\.TXT"},
      {"A.B.LONGNAME", 1, "README\\A.B.LONGNAME.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    StorageRig r;
    r.rig.z.ui.FileName = c.asked;
    ShowTextFile(r.rig.z, c.where);
    EXPECT_EQ(r.rig.z.ui.FileName, c.opened);
    ASSERT_FALSE(r.files->opened.empty());
    EXPECT_EQ(r.files->opened.back(), c.opened);
  }
}

TEST(ShowTextFile, ShortFileIsShownWholeAndReturnsAtOnce) {
  StorageRig r;
  Zorp& z = r.rig.z;
  r.files->content["SYSTEM\\SUMMARY.SYS"] = Numbered(3);
  z.ui.FileName = "SUMMARY.sys";
  const double start = z.io.clock().Elapsed();
  ShowTextFile(z, 0);
  EXPECT_LT(z.io.clock().Elapsed() - start, 1);
  EXPECT_EQ(RTrim(r.Row(1)), "line 1");
  EXPECT_EQ(RTrim(r.Row(3)), "line 3");
  EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows)), "");  // the key help is taken away again
}

TEST(ShowTextFile, PagingKeysAndTheIdleLimit) {
  // The key codes start with a NUL byte, so their length is given, or the string would be empty.
  // With pages of 22 lines PgDn ends at 22 + 22 = 44 and Down at 22 + 1 = 23.
  const struct {
    const char* name;
    std::vector<std::string> keys;  // given one per idle slice once the first page is up
    const char* lastShown;          // the last text line on screen when the pager ends
  } cases[] = {
      {"idle ends it", {}, "line 22"},  // README page: ScreenRows - 3 lines
      {"PgDn shows the next page", {std::string("\0Q", 2), "Q"}, "line 44"},
      {"space too", {" ", "Q"}, "line 44"},
      {"Down shows one more line", {std::string("\0P", 2), "Q"}, "line 23"},
      {"Q ends it", {"q"}, "line 22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    Zorp& z = r.rig.z;
    r.files->content["README\\LONG.TXT"] = Numbered(200);
    size_t next = 0;
    r.rig.platform.onIdle = [&] {
      if (next < c.keys.size()) r.rig.platform.PushKey(c.keys[next++]);
    };
    z.ui.FileName = "long";
    const double start = z.io.clock().Elapsed();
    ShowTextFile(z, 1);
    std::string last;
    // Stops above the bottom row, where the key help would count as text.
    for (int row = 1; row < z.ui.ScreenRows; ++row)
      if (!RTrim(r.Row(row)).empty()) last = RTrim(r.Row(row));
    EXPECT_EQ(last, c.lastShown);
    if (c.keys.empty()) {
      EXPECT_GT(z.io.clock().Elapsed() - start, 80);
      EXPECT_LT(z.io.clock().Elapsed() - start, 81);
    }
  }
}

TEST(HelpMenu, FilesAnswersAndMaps) {
  StorageRig r;
  Zorp& z = r.rig.z;
  r.files->content["README\\AEA.TXT"] = Numbered(2);
  r.rig.platform.PushKey("F");
  r.Answer({"aea"});
  HelpMenu(z);
  EXPECT_EQ(r.files->opened.back(), "README\\AEA.TXT");

  r.rig.platform.PushKey("F");
  r.Answer({"end"});
  const size_t opened = r.files->opened.size();
  HelpMenu(z);
  EXPECT_EQ(r.files->opened.size(), opened);

  z.set.ViewRange = 64;
  r.rig.platform.PushKey("M");
  HelpMenu(z);
  EXPECT_EQ(z.ui.ScreenPage, Page::MapOfMaps);
  EXPECT_EQ(z.set.ViewRange, 512);

  r.rig.platform.PushKey("A");
  HelpMenu(z);
  EXPECT_EQ(RTrim(r.Row(13)), Spaces(11) + "*** WARNING!   NOT TO BE USED AS AN AID TO NAVIGATION! ***");
}

// The About page names the version the program was built as, the one "zorp --version" prints.
TEST(HelpMenu, AboutShowsTheProgramsVersion) {
  StorageRig r;
  r.rig.platform.PushKey("A");
  HelpMenu(r.rig.z);
  EXPECT_EQ(Trim(r.Row(9)), "version " ZORP_VERSION);
}

// The menu's pages own the screen: a station heard while one of them shows is not plotted over it.
TEST(HelpMenu, StationsHeardMeanwhileStayOffItsPages) {
  const struct {
    const char* page;
    std::vector<std::string> keys;  // the menu key, then the answer to its prompt, if any
  } cases[] = {
      {"About", {"A"}},
      {"new-user summary", {"N"}},
      {"a README file", {"F", "aea"}},
      {"symbol chart", {"S"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    StorageRig r;
    Zorp& z = r.rig.z;
    r.SetFile("SYSTEM\\SUMMARY.sys", Numbered(3));
    r.SetFile("README\\AEA.TXT", Numbered(3));
    // The map's mode, its view centred where the station is heard.
    z.ui.ScreenPage = Page::Map;
    z.set.ViewLat = 42.5;
    z.set.ViewLon = 71.5;
    z.set.ViewRange = 8;
    z.view.CosLat = std::cos(42.5 / 57.296);
    ViewScales(z);
    r.rig.platform.PushKey(c.keys[0]);
    for (size_t i = 1; i < c.keys.size(); ++i) r.Answer({c.keys[i]});
    HelpMenu(z);
    EXPECT_EQ(z.ui.ScreenPage, Page::Help);

    Framebuffer& fb = z.io.screen();
    const std::vector<uint8_t> page = fb.Pixels();
    // Heard and stored as the main loop does.
    DoRcvPkt(z, "K1ABC>ZORP:!4230.00N/07130.00W>heard meanwhile");
    ASSERT_TRUE(z.rx.PositionReady);
    StorePosition(z);
    EXPECT_EQ(Left(z.stn.Line(1), 9) + Mid(z.stn.Line(1), 19, 18), "K1ABC    4230.00N/07130.00W");
    // The rows between the status slot and the bottom line are the page's alone.
    const int width = 640, top = 2 * 14, bottom = (z.ui.ScreenRows - 2) * 14;
    const std::vector<uint8_t>& now = fb.Pixels();
    int changed = 0;
    for (size_t i = static_cast<size_t>(top * width); i < static_cast<size_t>(bottom * width); ++i)
      changed += now[i] != page[i];
    EXPECT_EQ(changed, 0);
  }
}

// The pager stops at once at the end of its file; a Q typed then answers its "Q to QUIT" and closes
// the help page. Only a Q after the pager was already ended by Q, or after another command, is the
// program's Quit (answered here with Esc, which ends the program).
TEST(HelpMenu, AQAnsweringThePagersHintClosesTheHelpOnly) {
  const std::string pgDn("\0Q", 2);
  const struct {
    const char* name;
    int lines;                       // of the file shown
    std::vector<std::string> pager;  // keys the pager takes
    std::vector<std::string> keys;   // keys for the command line afterwards, each dispatched
    bool quitDialogue;
  } cases[] = {
      {"end of file, then Q", 3, {}, {"q"}, false},
      {"end of file, PgDn at the end, then Q", 3, {}, {pgDn, "Q"}, false},
      {"Q ended the pager, then Q", 200, {"q"}, {"q"}, true},
      {"end of file, another page, then Q", 3, {}, {"L", "q"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    Zorp& z = r.rig.z;
    r.SetFile("SYSTEM\\SUMMARY.sys", Numbered(c.lines));
    r.rig.platform.PushKey("N");
    for (const std::string& k : c.pager) r.rig.platform.PushKey(k);
    HelpMenu(z);
    for (const std::string& k : c.keys) r.rig.platform.PushKey(k);
    r.rig.platform.PushKey("\x1b");
    bool ended = false;
    try {
      // One key a turn, as the main loop takes them.
      for (size_t i = 0; i < c.keys.size(); ++i) {
        z.ui.KeyText.clear();
        DispatchKey(z);
      }
    } catch (const ProgramEnd&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.quitDialogue);
    if (!c.quitDialogue) {
      EXPECT_EQ(z.ui.ScreenPage, Page::Map);
    }
  }
}

}  // namespace
}  // namespace zorp
