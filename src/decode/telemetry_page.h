// The telemetry page.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Draws the telemetry page; mode 1 first leaves the dozing state and clears the screen, mode 0 redraws
// over the page already on screen.
void ShowTelemetry(Zorp& z, int mode);
// The next comma-separated element of text from pos (1-based) into field, and pos past its comma. A
// "{" message number in the last 7 characters is not part of the last element. Without a further
// comma pos stays put, so every further call returns the last element again.
void NextField(std::string_view text, int& pos, std::string& field);

}  // namespace zorp
