// The VIEW command: the last monitored lines, paths or data.
#pragma once

namespace zorp {

struct Zorp;

// Asks "View PATHS or DATA", opens the VIEW page and lists the view ring oldest first.
void ViewCommand(Zorp& z);

}  // namespace zorp
