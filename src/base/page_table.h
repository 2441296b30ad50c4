// The pages the screen can show: their kind (Page), the one table saying what each page is (its
// mode text, its key, its lines, its window) and the one set-up every page opens with.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "base/state/pages_state.h"

namespace zorp {

struct Zorp;

// The page on screen. Which one it is decides what Enter, the arrows and the paging keys do, what
// a received line redraws and which key shows the page again.
enum class Page : std::uint8_t {
  Map,            // " MP"
  Positions,      // "POS"
  JustPositions,  // "POS-J": the stations a JUST selection picked
  Heard,          // "POH"
  DigiPaths,      // "POD"
  LatestStatus,   // "LSL"
  AllNew,         // "ALL": status, messages and bulletins in the order they came
  Messages,       // "READ"
  Traffic,        // "TRAF"
  Bulletins,      // "BLTN"
  Radiogram,      // "NTS"
  Telemetry,      // "TLM"
  View,           // "VIEW": the last packets, scrolling in as they come
  Satellites,     // "SATS": the GPS's satellites; the program waits for a key
  TncTerminal,    // "TNCcomms": the operator talks to the TNC; the program waits
  Help,           // "HELP"
  PathHelp,       // "VIA"
  MapOfMaps,      // "CD": the overview map is being chosen
  Other,          // "OTHR": a file list, the digipeater paths, the start-up screen
  Dozing,         // "DOZ": the screen is blanked
};

// What the lines of a page are, so Enter knows what the line under the cursor means.
enum class PageLines : std::uint8_t { None, Stations, Statuses };

// How opening a page treats a dozing display.
enum class PageWakes : std::uint8_t { No, Yes };

struct PageRow {
  Page page;
  std::string_view mode;    // the page's text, as the dumps write it (ScreenMode=)
  char key;                 // the key that shows the page again (after F7 or a suspended page)
  PageLines lines;          // Enter's command menu: the station or the status line under the cursor
  bool lineCursor;          // the arrows move a line cursor over the lines (the list commands' pages)
  int PagesState::*window;  // the first row PgUp, PgDn and Home move; nullptr: the page does not page
  PageWakes wakes;          // opening the page ends the dozing state
};

// One row per page, in the order of Page. The key is the page's own key where it has one; for the
// others it is the mode text's first character, which is what showing them again has always pressed
// (so a page without a key of its own comes back as whatever that key does).
inline constexpr std::array<PageRow, 20> kPages = {{
    {Page::Map, " MP", ' ', PageLines::None, false, nullptr, PageWakes::No},
    {Page::Positions, "POS", 'P', PageLines::Stations, true, &PagesState::StnFirst, PageWakes::Yes},
    {Page::JustPositions, "POS-J", 'P', PageLines::Stations, true, nullptr, PageWakes::Yes},  // J, not PgDn
    {Page::Heard, "POH", 'H', PageLines::Stations, true, &PagesState::StnFirst, PageWakes::Yes},
    {Page::DigiPaths, "POD", 'D', PageLines::Stations, true, &PagesState::StnFirst, PageWakes::Yes},
    {Page::LatestStatus, "LSL", 'L', PageLines::Statuses, true, &PagesState::BeaconFirst, PageWakes::Yes},
    {Page::AllNew, "ALL", 'A', PageLines::None, false, &PagesState::TrafficFirst, PageWakes::Yes},
    // Composing or receiving a message draws this page over a dozing display; the R key wakes it.
    {Page::Messages, "READ", 'R', PageLines::None, false, nullptr, PageWakes::No},
    {Page::Traffic, "TRAF", 'T', PageLines::None, false, nullptr, PageWakes::Yes},
    {Page::Bulletins, "BLTN", 'B', PageLines::None, false, nullptr, PageWakes::Yes},
    {Page::Radiogram, "NTS", 'N', PageLines::None, false, nullptr, PageWakes::Yes},
    {Page::Telemetry, "TLM", 'T', PageLines::None, false, nullptr, PageWakes::Yes},
    {Page::View, "VIEW", 'V', PageLines::None, false, nullptr, PageWakes::No},
    {Page::Satellites, "SATS", 'S', PageLines::None, false, nullptr, PageWakes::No},
    {Page::TncTerminal, "TNCcomms", 'T', PageLines::None, false, nullptr, PageWakes::No},
    {Page::Help, "HELP", 'H', PageLines::None, false, nullptr, PageWakes::No},
    {Page::PathHelp, "VIA", 'V', PageLines::None, false, nullptr, PageWakes::No},
    {Page::MapOfMaps, "CD", 'C', PageLines::None, false, nullptr, PageWakes::No},
    {Page::Other, "OTHR", 'H', PageLines::None, false, nullptr, PageWakes::No},
    {Page::Dozing, "DOZ", 'D', PageLines::None, false, nullptr, PageWakes::No},
}};

// The row of a page; every Page has one (checked where the table is compiled, page_table.cpp).
constexpr const PageRow& RowOf(Page page) { return kPages[static_cast<size_t>(page)]; }
// The page a mode text names (the dumps' ScreenMode), or none.
std::optional<Page> PageOfMode(std::string_view mode);
std::string_view ModeText(Page page);
// The key that shows the page again, as a one-character key text.
std::string PageKeyOf(Page page);
// Test failures name a page by its mode text.
std::ostream& operator<<(std::ostream& os, Page page);

// The map is the page on screen.
bool MapShown(const Zorp& z);
// A POSITIONS page is on screen: all the stations, or the ones a JUST selection picked.
bool PositionsShown(const Zorp& z);

// The set-up every page starts with: the display wakes from dozing when the row says so, the whole
// screen prints and is cleared, the page is the one on screen, the line cursor goes back above the
// first line and no text row shows a list row yet. The screens drawn over what is shown (the map,
// the help pager's pages, the TNC terminal, dozing) only name themselves in ScreenPage.
void OpenPage(Zorp& z, Page page);

}  // namespace zorp
