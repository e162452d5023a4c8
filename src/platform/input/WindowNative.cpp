// The window system's own handle of the program's window. Apart from the rest
// of the window because the system's headers bring Xlib's macros.
#include "platform/input/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

uint64_t Window::X11Handle() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!handle_ || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(handle_), &info) || info.subsystem != SDL_SYSWM_X11)
    return 0;
  return static_cast<uint64_t>(info.info.x11.window);
#else
  return 0;
#endif
}

}  // namespace platform
