// The telemetry page.
#pragma once

namespace zorp {

struct Zorp;

// Draws the telemetry page; mode 1 first leaves the dozing state and clears the screen, mode 0 redraws
// over the page already on screen.
void ShowTelemetry(Zorp& z, int mode);

}  // namespace zorp
