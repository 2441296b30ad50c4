// The telemetry page, as the report decoder refreshes it.
#pragma once

namespace zorp {

struct Zorp;

// Draws the telemetry page; mode 0 redraws over the page already on screen.
void ShowTelemetry(Zorp& z, int mode);

}  // namespace zorp
