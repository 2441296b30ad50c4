// Placeholder until the list pages land.
#include "pages/list_pages.h"

namespace zorp {
void ShowPositions(Zorp&) {}
void ShowHeard(Zorp&) {}
void ShowLatestStatus(Zorp&) {}
void ShowDigiPaths(Zorp&, std::string_view) {}
void ShowAllNew(Zorp&, int) {}
// 0 tells the caller that the map need not be redrawn, so choosing this menu leaves the screen as
// it is.
int JustMenu(Zorp&) { return 0; }
void StationCommands(Zorp&) {}
void StatusCommands(Zorp&) {}
void PageScrollKey(Zorp&, int) {}
void MoveListCursor(Zorp&, int, int) {}
void ListCursorTo(Zorp&, int) {}
}  // namespace zorp
