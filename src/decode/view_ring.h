// The VIEW page: the last 13 raw monitored lines, and every new line scrolling in while it is open.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Keeps a raw line (longer than 2 characters) in the next slot of ViewRing.
void StoreViewLine(Zorp& z, std::string_view line);
// While the VIEW page is open, scrolls a new line onto it (paths, or only source and data); on any
// other page it clears ViewData.
void ShowViewLine(Zorp& z, std::string_view line);
// The VIEW command: asks "View PATHS or DATA", opens the page and prints the ring oldest first.
void ViewCommand(Zorp& z);

}  // namespace zorp
