// Kept apart: the window-system header defines macros (None, Bool, Status) that clash with ordinary
// names elsewhere.
#include "sdl/sdl_event_fd.h"

#include <SDL_syswm.h>

namespace zorp {

int WindowEventFd(SDL_Window* window) {
  if (!window) return -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

}  // namespace zorp
