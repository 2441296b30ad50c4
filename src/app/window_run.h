// A normal run: the program in its window on the real platform.
#pragma once

#include <string>
#include <vector>

#include "serve/serve_station.h"
#include "shell/startup.h"

namespace zorp {

// The note F12 leaves in the note slot (43 columns): "Saved " and where the picture went, or why it
// could not be written. A path in userHome is shown with "~".
constexpr size_t kNoteWidth = 43;
std::string ScreenshotNote(const std::string& path, const std::string& error, const std::string& home,
                           const std::string& userHome);

// Runs start-up and the main loop until the program ends. Returns the exit code: 0 when it ended
// normally, 1 when no window could be opened or the program failed. With serve the station is also
// served to web browsers, and runs without a window where no display is available.
int RunInWindow(const StartOptions& options, const std::string& home, const std::vector<std::string>& shippedDirs,
                const ServeRequest* serve = nullptr);

}  // namespace zorp
