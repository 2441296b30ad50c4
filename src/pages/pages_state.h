// List pages and the hooked-station box.
#pragma once

namespace zorp {

struct PagesState {
  int PageNumber = 1;
  int StnFirst = 0;     // first station row of the POSITIONS, HEARD and DIGI-PATH window
  int BeaconFirst = 0;  // first row of the LATEST STATUS window
  int CursorStn = 0;    // the row the hooked-station cursor was last stepped to
};

}  // namespace zorp
