#include "base/page_table.h"

#include <array>
#include <ostream>

#include "base/state/zorp.h"

namespace zorp {

namespace {

using enum PageLines;
constexpr PageWakes kWakes = PageWakes::Yes, kKeeps = PageWakes::No;

// One row per page, in the order of Page. The key is the page's key where it has one; for the
// others it is the mode text's first character, which is what showing them again has always
// pressed (a page without a key of its own comes back as whatever that key does).
constexpr std::array<PageRow, 20> kPages = {{
    {Page::Map, " MP", ' ', None, false, nullptr, kKeeps},
    {Page::Positions, "POS", 'P', Stations, true, &PagesState::StnFirst, kWakes},
    {Page::JustPositions, "POS-J", 'P', Stations, true, nullptr, kWakes},  // more with J, not PgDn
    {Page::Heard, "POH", 'H', Stations, true, &PagesState::StnFirst, kWakes},
    {Page::DigiPaths, "POD", 'D', Stations, true, &PagesState::StnFirst, kWakes},
    {Page::LatestStatus, "LSL", 'L', Statuses, true, &PagesState::BeaconFirst, kWakes},
    {Page::AllNew, "ALL", 'A', None, false, &PagesState::TrafficFirst, kWakes},
    {Page::Messages, "READ", 'R', None, false, nullptr, kWakes},
    {Page::Traffic, "TRAF", 'T', None, false, nullptr, kWakes},
    {Page::Bulletins, "BLTN", 'B', None, false, nullptr, kWakes},
    {Page::Radiogram, "NTS", 'N', None, false, nullptr, kWakes},
    {Page::Telemetry, "TLM", 'T', None, false, nullptr, kWakes},
    {Page::View, "VIEW", 'V', None, false, nullptr, kKeeps},
    {Page::Satellites, "SATS", 'S', None, false, nullptr, kKeeps},
    {Page::TncTerminal, "TNCcomms", 'T', None, false, nullptr, kKeeps},
    {Page::Help, "HELP", 'H', None, false, nullptr, kKeeps},
    {Page::PathHelp, "VIA", 'V', None, false, nullptr, kKeeps},
    {Page::MapOfMaps, "CD", 'C', None, false, nullptr, kKeeps},
    {Page::Other, "OTHR", 'O', None, false, nullptr, kKeeps},
    {Page::Dozing, "DOZ", 'D', None, false, nullptr, kKeeps},
}};

constexpr bool InPageOrder() {
  for (size_t i = 0; i < kPages.size(); ++i)
    if (static_cast<size_t>(kPages[i].page) != i) return false;
  return true;
}
static_assert(InPageOrder(), "kPages holds one row per Page, in the order of Page");
static_assert(kPages.size() == static_cast<size_t>(Page::Dozing) + 1, "every Page has a row");

}  // namespace

const PageRow& RowOf(Page page) {
  const auto i = static_cast<size_t>(page);
  return kPages[i < kPages.size() ? i : static_cast<size_t>(Page::Other)];
}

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
  z.io.screen().ViewPrintAll();
  z.io.screen().Cls();
  z.ui.ScreenPage = page;
  PagesState& p = z.pages;
  p.LineRows.assign(static_cast<size_t>(z.ui.ScreenRows + 1), -1);
  p.CursorShownRow = 0;
  p.ListCursorY = 4.5 * z.view.CellHeight;
}

}  // namespace zorp
