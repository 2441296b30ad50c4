// The telemetry page: the newest telemetry lines of the traffic list in engineering units.
#pragma once

namespace zorp {

struct Zorp;

// mode 1 leaves the dozing state and clears the screen first; mode 0 redraws over the page on screen.
void ShowTelemetry(Zorp& z, int mode);

}  // namespace zorp
