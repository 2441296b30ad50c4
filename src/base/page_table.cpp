// The table of pages checked where it is compiled (a row per Page, in order), and the page set-up.
#include "base/page_table.h"

#include <ostream>

#include "base/state/zorp.h"

namespace zorp {

// Checks at compile time that kPages can be indexed by Page, finds pages by mode text, and resets
// the screen and list state when a page opens. ModeText, PageKeyOf and OpenPage rely on the
// asserted order, since RowOf indexes without searching.
constexpr bool InPageOrder() {
  for (size_t i = 0; i < kPages.size(); ++i)
    if (static_cast<size_t>(kPages[i].page) != i) return false;
  return true;
}
static_assert(InPageOrder(), "kPages holds one row per Page, in the order of Page");
// Dozing has to stay the last Page: its value 19 makes the expected count 20.
static_assert(kPages.size() == static_cast<size_t>(Page::Dozing) + 1, "every Page has a row");

// The match is exact: " MP" with its leading blank finds the map, "MP" gives nullopt.
std::optional<Page> PageOfMode(std::string_view mode) {
  for (const PageRow& row : kPages)
    if (row.mode == mode) return row.page;
  return std::nullopt;
}

std::string_view ModeText(Page page) { return RowOf(page).mode; }

std::string PageKeyOf(Page page) { return std::string(1, RowOf(page).key); }

std::ostream& operator<<(std::ostream& os, Page page) { return os << '"' << ModeText(page) << '"'; }

bool MapShown(const Zorp& z) { return z.ui.ScreenPage == Page::Map; }

bool PositionsShown(const Zorp& z) {
  return z.ui.ScreenPage == Page::Positions || z.ui.ScreenPage == Page::JustPositions;
}

void OpenPage(Zorp& z, Page page) {
  if (RowOf(page).wakes == PageWakes::Yes) z.ui.ScreenOff = false;
  // Widened before clearing, because Cls puts the cursor at the print area's top.
  z.io.screen().ViewPrintAll();
  z.io.screen().Cls();
  z.ui.ScreenPage = page;
  PagesState& p = z.pages;
  // 25 rows give 26 entries, so a row number counted from 1 fits as an index.
  p.LineRows.assign(static_cast<size_t>(z.ui.ScreenRows + 1), -1);
  p.CursorShownRow = 0;
  p.ListCursorY = 4.5 * z.view.CellHeight;
}

}  // namespace zorp
