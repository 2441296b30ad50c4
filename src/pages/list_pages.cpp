// The station list pages: their window over the table, the line cursor, headers and redraws.
#include "pages/list_pages.h"

#include <algorithm>
#include <vector>

#include "base/notices.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/plot.h"
#include "pages/detail/page_parts.h"
#include "pages/status_lines.h"

namespace zorp {

namespace {

constexpr int kFirstLineRow = 6;
constexpr int kCursorColour = 14;

constexpr std::string_view kHelpHint = " Move cursor down and hit ENTER for more options. ";
constexpr std::string_view kHelpKeys =
    " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ";
constexpr std::string_view kPositionsColumns = "  LAT      LONG    CSE SPD Comments ";
constexpr std::string_view kPositionsRule =
    "--------- -------z--------T---------$--- --- -----------------------------------";
constexpr std::string_view kPositionsLegend =
    " =@ ZORP,  /! TNC's,  *+ OBJ's,  -_ Killd,  R Radar, S Spcl, A Alarm,  T Track ";
constexpr std::string_view kHeardRule =
    "--------- ----------------------------------------------------------------------";
constexpr std::string_view kStatusRule =
    "--------- ------ ---------------------------------------------------------------";
constexpr std::string_view kDigiTitle = " DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s";
constexpr std::string_view kDigiColumns =
    "*FROM     >TO..,DIGI-1,DIGI-2,DIGI-3*....:             |<= Memory truncated here";
constexpr std::string_view kDigiRule =
    "-------------------------------------------------------|------------------------";
constexpr std::string_view kLogOff = "[ LOG is off.  This will NOT be saved to disk ]";

const std::string& Row(const std::vector<std::string>& rows, int i) { return rows[static_cast<size_t>(i)]; }
const std::string kNoRow;
const std::string& StnRow(const StationTable& t, int i) { return i >= 0 && i < t.LineRows() ? t.Line(i) : kNoRow; }

// At least 1, because the window arithmetic divides by it.
int PageRows(const Zorp& z) { return std::max(1, z.ui.PageRows); }

// The last text row list lines may use: the rows below carry the legend, the status lines and the
// message row.
int LastListRow(const Zorp& z) { return z.ui.ScreenRows - 3; }

void DrawStatusHeader(Zorp& z) {
  detail::Text(z, 4, 1, "CALL/NAME RECVED @" + z.stn.ZuluStamp + "STATUS TEXT ");
  detail::Text(z, 5, 1, kStatusRule);
}

// Key text as it can be shown: control characters (Enter, the NUL of an extended key) as blanks.
std::string Printable(std::string_view key) {
  std::string shown(key);
  // Without the unsigned cast, characters above 127 would be negative where char is signed and
  // would be blanked too.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return shown;
}

void DrawAllNewLines(Zorp& z) {
  const StationTable& t = z.stn;
  const PagesState& p = z.pages;
  std::vector<std::string> lines;
  // Row 0 is skipped even when TrafficFirst is 0. The second bound keeps the index inside the
  // vector should TrafficCount run ahead of it.
  for (int i = std::max(1, p.TrafficFirst); i <= t.TrafficCount && i < static_cast<int>(t.TrafficList.size()); ++i) {
    const std::string& line = Row(t.TrafficList, i);
    if (p.AllNewCall.empty() || Left(line, 9) == p.AllNewCall) lines.push_back(Left(line, 80));
  }
  // The empty entry prints as 80 blanks under the newest line, wiping old text there when the page
  // is overprinted without a clear. It takes one row of the room.
  lines.emplace_back();
  // The lines scroll up through the area as they are printed, so the newest stay in view.
  const int room = LastListRow(z) - kFirstLineRow + 1;
  // With 30 screen rows the area is rows 6 to 27, so room is 22; 30 lines and the blank entry make
  // 31, and the oldest 9 are skipped.
  const size_t skip = lines.size() > static_cast<size_t>(room) ? lines.size() - static_cast<size_t>(room) : 0;
  int row = kFirstLineRow;
  for (size_t i = skip; i < lines.size(); ++i) detail::Text(z, row++, 1, PadTo(lines[i], 80));
}

void DrawAllNew(Zorp& z, int clear) {
  if (clear != 0) {
    OpenPage(z, Page::AllNew);
    detail::Text(z, 2, 1, " ALL NEW STATUS, MSGS and BLTNS Chronologically");
    DrawStatusHeader(z);
    if (z.set.LogOn == 0) {
      Cue(z, 1);
      detail::Text(z, 4, 33, kLogOff);
    }
    HelpLine(z, 0);
  }
  DrawAllNewLines(z);
}

// The station lines of the window from row kFirstLineRow, recording which row each text row shows.
void DrawStationWindow(Zorp& z) {
  PagesState& p = z.pages;
  int last = 0;
  PageWindow(z, p.StnFirst, z.stn.StnCount, last);
  int row = kFirstLineRow;
  for (int i = p.StnFirst; i <= last && row <= z.ui.ScreenRows; ++i, ++row) {
    const std::string line = Left(StnRow(z.stn, i), 80);
    PrintLine(z, row, line, StationColour(line));
    detail::SetLineRow(z, row, i);
  }
  if (last == z.stn.StnCount) detail::Text(z, row, 1, Spaces(80));
}

void DigiPathsAgain(Zorp& z) { ShowDigiPaths(z, ""); }
void AllNewAgain(Zorp& z) { DrawAllNew(z, 1); }  // still only the one sender it may be showing

// How a list page is drawn again from its window: after PgUp, PgDn or Home, and after a station was
// purged or deleted. The JUST page comes back as the POSITIONS it picked from. The rest of each
// page's row is the page table's (base/page_table.h); these draw functions live here.
struct ListDraw {
  Page page;
  void (*again)(Zorp&);
};
constexpr ListDraw kListDraws[] = {
    {Page::Positions, ShowPositions},  {Page::JustPositions, ShowPositions},   {Page::Heard, ShowHeard},
    {Page::DigiPaths, DigiPathsAgain}, {Page::LatestStatus, ShowLatestStatus}, {Page::AllNew, AllNewAgain},
};

const ListDraw* DrawOf(Page page) {
  for (const ListDraw& draw : kListDraws)
    if (draw.page == page) return &draw;
  return nullptr;
}

}  // namespace

namespace detail {

// A negative colour stands for the screen's current foreground.
void Text(Zorp& z, int row, int col, std::string_view text, int colour) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(row, col, text, colour < 0 ? fb.Foreground() : colour, 0);
}

void SetLineRow(Zorp& z, int textRow, int listRow) {
  std::vector<int>& rows = z.pages.LineRows;
  if (textRow < 0) return;
  // A text row beyond the map extends it, and the rows skipped over read as -1, showing no list
  // line.
  if (static_cast<size_t>(textRow) >= rows.size()) rows.resize(static_cast<size_t>(textRow) + 1, -1);
  rows[static_cast<size_t>(textRow)] = listRow;
}

// Rows outside the map give -1 just like rows without a list line, so callers need a single test.
int LineRowAt(const Zorp& z, int textRow) {
  const std::vector<int>& rows = z.pages.LineRows;
  if (textRow < 0 || static_cast<size_t>(textRow) >= rows.size()) return -1;
  return rows[static_cast<size_t>(textRow)];
}

void PositionsHeader(Zorp& z) {
  detail::Text(z, 1, 1, "KEY=" + Printable(z.ui.PageKey));
  // A non-zero PosFilter means the 80 yard filter is not in force. The longer title fills columns
  // 3 to 51, right up to the note at column 52.
  detail::Text(z, 2, 3,
               z.set.PosFilter != 0 ? " PFilter=30 ft and all WX/DF data will be saved. "
                                    : " POSITIONS  (80 yard Pos filter is on)  ");
  detail::Text(z, 4, 1, "CALL/NAME @" + z.stn.ZuluStamp + std::string(kPositionsColumns));
  detail::Text(z, 5, 1, kPositionsRule);
  detail::Text(z, 2, 52, "Use J cmd for symbol groups");
  HelpLine(z, 1);
}

// Takes the line off the row it was drawn on, then draws it where ListCursorY now points. Callers
// may therefore change ListCursorY freely, but CursorShownRow must keep naming the row that really
// carries the line.
void DrawListCursor(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  PagesState& p = z.pages;
  if (p.CursorShownRow > 0) {
    // Printing a row's cells again restores the pixels the cursor covered.
    for (int col = 1; col <= Framebuffer::Cols; ++col) {
      const Framebuffer::Cell cell = fb.CellAt(p.CursorShownRow, col);
      fb.TextAt(p.CursorShownRow, col, std::string(1, static_cast<char>(cell.ch)), cell.fg, cell.bg);
    }
  }
  const int row = ListCursorRow(z);
  if (row < 1 || row > fb.Rows()) {
    p.CursorShownRow = 0;
    return;
  }
  const int y = row * fb.GlyphHeight() - 1;
  fb.Line(0, y, Framebuffer::Width - 1, y, kCursorColour);
  p.CursorShownRow = row;
}

bool ListPageShown(const Zorp& z) { return RowOf(z.ui.ScreenPage).lineCursor; }

void RedrawPage(Zorp& z) {
  if (const ListDraw* draw = DrawOf(z.ui.ScreenPage)) draw->again(z);
}

// call9 must be nine characters with its trailing blanks, since it is compared with the first nine
// of each line. The choice lasts until ShowAllNew is called with a non-zero clear.
void ShowAllNewFor(Zorp& z, std::string_view call9) {
  z.pages.AllNewCall = std::string(call9);
  z.pages.TrafficFirst = 0;
  DrawAllNew(z, 1);
}

}  // namespace detail

void PageWindow(Zorp& z, int& first, int count, int& last) {
  const int rows = PageRows(z);
  if (first > count) first = 0;
  if (first < 0) first = count / rows * rows;
  last = std::min(first + rows, count);
  if (count > rows) detail::Text(z, 3, 71, "Pg" + NumText((first + 14) / rows + 1) + " of" + NumText(count / rows + 1));
}

int LineColour(std::string_view text, int colour) {
  if (text.size() <= 36) return colour;
  switch (At(text, 10)) {
    case 'T': return 11;
    case 'A': return 12;
    case 'S': return 13;
    case 'R': return 14;
    default: return colour;
  }
}

void PrintLine(Zorp& z, int row, std::string_view text, int colour) {
  detail::Text(z, row, 1, text, LineColour(text, colour));
}

void HelpLine(Zorp& z, int showHint) {
  // The whole row: the hint replaces the mode status line (a page prints its own notes after it).
  if (showHint != 0) detail::Text(z, z.ui.ScreenRows - 1, 1, PadTo(kHelpHint, 80));
  ShowMessage(z, kHelpKeys);
}

std::string HourCells(const Zorp& z, int row, int n) {
  const std::string& h = row >= 0 && row <= z.stn.Capacity() + 2 ? z.stn.Hist(row) : kNoRow;
  std::string cells;
  for (int k = 1; k <= n; ++k) {
    const int count = static_cast<int>(static_cast<unsigned char>(At(h, k))) - 32;
    cells += (count > 0 ? Right(NumText(count), 2) : std::string(" .")) + " ";
  }
  return cells;
}

int StationAtRow(const Zorp& z, int textRow) {
  if (z.ui.ScreenPage == Page::LatestStatus) return -1;
  const int row = detail::LineRowAt(z, textRow);
  return row >= 0 && row <= z.stn.StnCount ? row : -1;
}

// Counts from 1: a cursor at pixel 63 with cells of 14 is 4.5 cells down, which is row 5. The
// fallback height avoids a division by zero.
int ListCursorRow(const Zorp& z) {
  const double h = z.view.CellHeight > 0 ? z.view.CellHeight : 14;
  return static_cast<int>(z.pages.ListCursorY / h) + 1;
}

void ShowPositions(Zorp& z) {
  OpenPage(z, Page::Positions);
  detail::PositionsHeader(z);
  DrawStationWindow(z);
  const int rows = z.ui.ScreenRows;
  detail::Text(z, rows - 1, 65, " Track Mem" + NumText(static_cast<int>(z.rep.TrackCount / 1.6)) + "% ");
  detail::Text(z, rows - 2, 1, kPositionsLegend);
  detail::DrawListCursor(z);
}

void ShowHeard(Zorp& z) {
  OpenPage(z, Page::Heard);
  PagesState& p = z.pages;
  detail::Text(z, 2, 5, " HEARD @" + z.stn.ZuluStamp + " (per hr for last 23 hrs) ");
  detail::Text(z, 2, 60, " Use F1 for HELP ");
  detail::Text(z, 5, 1, kHeardRule);
  detail::Text(z, 4, 1, "Time(Hrs) " + HourCells(z, 0, 23));
  int last = 0;
  PageWindow(z, p.StnFirst, z.stn.StnCount, last);
  int row = kFirstLineRow;
  int i = p.StnFirst;
  // The own row's history holds the hour numbers (the Time line above), not packets: the query
  // counts take its place on the first screen.
  if (i == 0) {
    detail::Text(z, row++, 1, "QUERIES   " + HourCells(z, z.stn.Capacity() + 2, 23));
    ++i;
  }
  for (; i <= last && row <= z.ui.ScreenRows; ++i, ++row) {
    PrintLine(z, row, Left(StnRow(z.stn, i), 10) + HourCells(z, i, 23), 7);
    detail::SetLineRow(z, row, i);
  }
  HelpLine(z, 1);
  detail::Text(z, z.ui.ScreenRows - 2, 61, "ID's this Hour:" + NumText(z.rep.IdCount));
  detail::DrawListCursor(z);
}

void ShowLatestStatus(Zorp& z) {
  OpenPage(z, Page::LatestStatus);
  PagesState& p = z.pages;
  const StationTable& t = z.stn;
  detail::Text(z, 2, 5, " LATEST STATUS PACKET from each station ");
  DrawStatusHeader(z);
  int last = 0;
  const int count = std::min(t.BeaconCount, static_cast<int>(t.BeaconList.size()) - 1);
  PageWindow(z, p.BeaconFirst, count, last);
  int row = kFirstLineRow;
  for (int i = p.BeaconFirst; i <= last && row <= z.ui.ScreenRows; ++i, ++row) {
    detail::Text(z, row, 1, Left(Row(t.BeaconList, i), 80));
    detail::SetLineRow(z, row, i);
  }
  if (last == count) detail::Text(z, row, 1, Spaces(80));
  HelpLine(z, 1);
  detail::DrawListCursor(z);
}

void ShowDigiPaths(Zorp& z, std::string_view search) {
  OpenPage(z, Page::DigiPaths);
  PagesState& p = z.pages;
  const StationTable& t = z.stn;
  detail::Text(z, 2, 5, kDigiTitle);
  detail::Text(z, 4, 1, kDigiColumns);
  detail::Text(z, 5, 1, kDigiRule);
  const std::string wanted = search.empty() ? std::string(">") : std::string(search);
  // A search scans the whole table from station 1 and lists as many matches as the page holds.
  int first = 1, last = t.StnCount;
  if (search.empty()) {
    PageWindow(z, p.StnFirst, t.StnCount, last);
    first = p.StnFirst;
  }
  const int lastRow = search.empty() ? z.ui.ScreenRows : LastListRow(z);
  int row = kFirstLineRow;
  for (int i = first; i <= last && row <= lastRow; ++i) {
    const std::string& record = i >= 0 && i < t.LineRows() ? t.Path(i) : kNoRow;
    const int gt = Instr(record, ">");
    if (gt > 0 && Instr(record, wanted) > 0) {
      detail::Text(z, row, 1, Left(Left(record, gt - 1) + Spaces(8), 10) + RTrim(Left(Mid(record, gt), 70)));
    } else if (!search.empty()) {
      continue;  // a search lists only the paths that hold its text
    }
    detail::SetLineRow(z, row, i);
    ++row;
  }
  // The path-length filter cuts a header at this column; 0 means the filter is off.
  const double limit = z.set.PathLimit;
  const int col = 18 + ClampToInt(limit, -100, 100);
  if (limit > 0 && col < 81) {
    if (limit < 40) detail::Text(z, kFirstLineRow, col, " <= CNTRL-FLTR-LMIT");
    else if (limit < 55) detail::Text(z, kFirstLineRow, col, " <CFL");
  }
  StatusLines(z);
  HelpLine(z, 1);
  detail::DrawListCursor(z);
}

void ShowAllNew(Zorp& z, int clear) {
  // A clear of 0 keeps the sender chosen by ShowAllNewFor, so an overprint stays limited to that
  // sender.
  if (clear != 0) z.pages.AllNewCall.clear();
  DrawAllNew(z, clear);
}

void PageScrollKey(Zorp& z, int scanCode) {
  constexpr int kHome = 71, kPgUp = 73, kPgDn = 81;
  // A page without a window does not page (the JUST page continues with its own command: "Hit JUST
  // command again for more").
  const PageRow& row = RowOf(z.ui.ScreenPage);
  if (row.window == nullptr) return;
  PagesState& p = z.pages;
  int& first = p.*row.window;
  const int rows = PageRows(z);
  if (scanCode == kPgUp) first -= rows;
  else if (scanCode == kPgDn) first += rows;
  else if (scanCode == kHome) first = 0;
  else return;
  if (row.page == Page::AllNew) {
    // The same wrap as the other windows (PageWindow): past the end starts over, before the start is
    // the last page.
    if (first > z.stn.TrafficCount) first = 0;
    if (first < 0) first = z.stn.TrafficCount / rows * rows;
  }
  const double cursor = p.ListCursorY;
  detail::RedrawPage(z);
  p.ListCursorY = cursor;
  if (row.lineCursor) detail::DrawListCursor(z);
}

namespace {

double CellHeight(const Zorp& z) { return z.view.CellHeight > 0 ? z.view.CellHeight : 14; }

// Cursor rows run from just above the first line (where a page starts it) to the last list row.
void PlaceListCursor(Zorp& z, double y) {
  const double h = CellHeight(z);
  // With 30 rows the upper limit is 26.5 cells, text row 27, the same as LastListRow. The clamp
  // needs at least 8 screen rows, or its limits would cross.
  z.pages.ListCursorY = std::clamp(y, 4.5 * h, (z.ui.ScreenRows - 3.5) * h);
  detail::DrawListCursor(z);
}

}  // namespace

void MoveListCursor(Zorp& z, int dx, int dy) {
  (void)dx;  // the cursor marks a whole line
  if (dy == 0 || !detail::ListPageShown(z)) return;
  const double h = CellHeight(z);
  // Only the sign of dy counts: each call moves one text row, however large dy is.
  PlaceListCursor(z, z.pages.ListCursorY + (dy > 0 ? h : -h));
}

bool ListCursorAtPointer(Zorp& z, int pixelY) {
  if (!detail::ListPageShown(z)) return false;
  const int glyph = std::max(1, z.io.screen().GlyphHeight());
  // Half a cell is added to aim at the middle of the row: pixel 75 with 14-line glyphs gives 5.5
  // cells, text row 6. A click on the headings is clamped to row 5.
  PlaceListCursor(z, (pixelY / glyph + 0.5) * CellHeight(z));
  return true;
}

void ListCursorTo(Zorp& z, int row) {
  if (!detail::ListPageShown(z)) return;
  // Row 5 becomes 5.5 cells, which ListCursorRow reads as text row 6, the first list line. Nothing
  // is clamped here; for a row off the screen DrawListCursor draws no line.
  z.pages.ListCursorY = (row + 0.5) * CellHeight(z);
  detail::DrawListCursor(z);
}

}  // namespace zorp
