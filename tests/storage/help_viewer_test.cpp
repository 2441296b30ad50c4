#include "storage/help_viewer.h"

#include <gtest/gtest.h>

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
      {"UNPROTO.sys", 0, "SYSTEM\\UNPROTO.sys"}, {"AEA", 1, "README\\AEA.TXT"},
      {"\\NOTES", 99, "\\NOTES.TXT"},           {"", 1, "README\\.TXT"},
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
  EXPECT_EQ(z.ui.ScreenMode, "CD");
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

}  // namespace
}  // namespace zorp
