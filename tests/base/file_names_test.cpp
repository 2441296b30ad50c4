#include "base/file_names.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(CompleteFileName, TheMapRuleAndTheFileCommandsRule) {
  const struct {
    const char* typed;
    const char* map;      // MapNames, in MAPS with ".MAP"
    const char* command;  // FileCommandNames, in BAKS with ".BK"
  } cases[] = {
      {"N", "MAPS\\N.MAP", "BAKS\\N.BK"},
      {"OLD.BAK", "MAPS\\OLD.BAK", "BAKS\\OLD.BAK"},
      {"N.X", "MAPS\\N.X", "BAKS\\N.X.BK"},  // the file commands look for the "." from the third character
      {"C:N", "C:N.MAP", "C:N.BK"},
      {"D:\\BACKUP.BK", "D:\\BACKUP.BK", "D:\\BACKUP.BK"},
      {"\\X\\N", "\\X\\N.MAP", "\\X\\N.BK"},
      {"..\\N", "..\\N", "..\\N.BK"},  // the "." of ".." counts only for the map rule
      {"/mnt/Share/BACKUP.BK", "MAPS\\/mnt/Share/BACKUP.BK", "/mnt/Share/BACKUP.BK"},
      {"", "MAPS\\", "BAKS\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompleteFileName(c.typed, "MAPS", "MAP", MapNames), c.map) << c.typed;
    EXPECT_EQ(CompleteFileName(c.typed, "BAKS", "BK", FileCommandNames), c.command) << c.typed;
  }
}

}  // namespace
}  // namespace zorp
