#include "base/page_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zorp {
namespace {

TEST(PageTable, EveryPageHasItsOwnModeTextAndComesBackFromIt) {
  std::set<std::string_view> texts;
  for (int i = 0; i <= static_cast<int>(Page::Dozing); ++i) {
    const Page page = static_cast<Page>(i);
    EXPECT_EQ(RowOf(page).page, page);
    EXPECT_EQ(PageOfMode(ModeText(page)), page) << page;
    EXPECT_TRUE(texts.insert(ModeText(page)).second) << page;
  }
  for (const char* unknown : {"", "MP", " MP ", "pos", "POS-"}) EXPECT_FALSE(PageOfMode(unknown)) << unknown;
}

// A page shows again by the key its mode text has always given: the third character when it is H or
// D (POH, POD), else the first (so TLM comes back as T, OTHR as O).
TEST(PageTable, TheKeyOfEveryPageIsTheOneItsModeTextGives) {
  for (int i = 0; i <= static_cast<int>(Page::Dozing); ++i) {
    const std::string_view mode = ModeText(static_cast<Page>(i));
    const char third = mode.size() >= 3 ? mode[2] : ' ';
    const char key = third == 'H' || third == 'D' ? third : mode[0];
    EXPECT_EQ(PageKeyOf(static_cast<Page>(i)), std::string(1, key)) << mode;
  }
}

}  // namespace
}  // namespace zorp
