// List pages and the hooked-station box.
#pragma once

#include <string>
#include <vector>

namespace zorp {

struct PagesState {
  int PageNumber = 1;
  int StnFirst = 0;              // first station row of the POSITIONS, HEARD and DIGI-PATH window
  int BeaconFirst = 0;           // first row of the LATEST STATUS window
  int TrafficFirst = 0;          // first TrafficList row of the ALL page
  int CursorStn = 0;             // the row the hooked-station cursor was last stepped to
  double ListCursorY = 63;       // the line cursor's pixel row: 4.5 text rows down, above the first line
  int JustNext = 0;              // the station row the next JUST page continues from, 0 = start over
  std::string JustOutput = "O";  // "O" the screen, else the file or printer JUST pages go to
  std::string AllNewCall;        // the ALL page shows only this sender's lines ("" = every line)
  // The list row each text row of the page on screen shows (a station, or a status line on the
  // LATEST STATUS page), -1 for none; indexed by text row.
  std::vector<int> LineRows;
  int CursorShownRow = 0;  // the text row the line cursor is drawn on, 0 = not drawn
};

}  // namespace zorp
