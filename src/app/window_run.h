// A normal run: the program in its window on the real platform.
#pragma once

#include <string>
#include <vector>

#include "core/startup.h"

namespace zorp {

// Runs start-up and the main loop until the program ends. Returns the exit code: 0 when it ended
// normally, 1 when no window could be opened or the program failed.
int RunInWindow(const StartOptions& options, const std::string& home, const std::vector<std::string>& shippedDirs);

}  // namespace zorp
