// The descriptor a window's events arrive on, so the idle wait can sleep on it beside the ports.
#pragma once

#include <SDL.h>

namespace zorp {

// The display connection's descriptor (X11), or -1 where the video driver offers none (then the
// window's events can only be looked at now and then).
int WindowEventFd(SDL_Window* window);

}  // namespace zorp
