// The ring of the last 13 raw monitored lines shown by the VIEW command, and the VIEW page that new
// lines scroll onto while it is open (the command itself: view_command.h).
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Stores a raw line (longer than 2 characters) in the next slot of ViewRing.
void AddToViewRing(Zorp& z, std::string_view line);
// While the VIEW page is open, scrolls a new line onto it (paths, or only source and data); on any
// other page it clears ViewData.
void ShowViewLine(Zorp& z, std::string_view line);

}  // namespace zorp
