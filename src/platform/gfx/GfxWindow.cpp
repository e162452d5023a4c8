#include "platform/gfx/GfxWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

namespace {
SDL_Window* Sdl(void* window) { return static_cast<SDL_Window*>(window); }

// The usual game sizes. A size the display has no mode of still plays: in a
// window, and in full screen scaled over the whole desktop (see
// SetWindowFullScreen), so each one the display's largest mode holds is a
// choice too. Many X servers (a virtual one, most single-monitor desktops
// under a compositor) list only the screen's own size.
constexpr struct {
  int32_t width, height;
} kScaledSizes[] = {{800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},  {1280, 960},
                    {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050},
                    {1920, 1080}, {1920, 1200}, {2560, 1440}};
}  // namespace

int DisplayCount() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  int n = SDL_GetNumVideoDisplays();
  return n > 0 ? n : 0;
}

std::string DisplayName(int display) {
  if (display < 0 || display >= DisplayCount()) return {};
  const char* name = SDL_GetDisplayName(display);
  return name ? name : "";
}

std::vector<DisplayModeInfo> ListDisplayModes(int display) {
  std::vector<DisplayModeInfo> modes;
  if (display < 0 || display >= DisplayCount()) return modes;
  int n = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    // The client draws 32-bit frames on every screen (the options ask for 32
    // bits) and the window system shows them at the screen's own depth, so a
    // screen of 16 or 24 bits offers its sizes at 32 bits; full screen takes
    // the closest mode of the size.
    const DisplayModeInfo offered{mode.w, mode.h, 32, mode.refresh_rate};
    auto same = [&](const DisplayModeInfo& m) {
      return m.width == offered.width && m.height == offered.height && m.refreshRate == offered.refreshRate;
    };
    if (std::none_of(modes.begin(), modes.end(), same)) modes.push_back(offered);
  }
  std::vector<DisplayModeInfo> scaled;
  for (const DisplayModeInfo& own : modes) {
    for (const auto& size : kScaledSizes) {
      if (size.width > own.width || size.height > own.height) continue;
      auto same = [&](const DisplayModeInfo& m) {
        return m.width == size.width && m.height == size.height && m.bitsPerPixel == own.bitsPerPixel;
      };
      if (std::none_of(modes.begin(), modes.end(), same) && std::none_of(scaled.begin(), scaled.end(), same))
        scaled.push_back({size.width, size.height, own.bitsPerPixel, 0});
    }
  }
  modes.insert(modes.end(), scaled.begin(), scaled.end());
  // Largest first, as the video system lists its own.
  std::stable_sort(modes.begin(), modes.end(), [](const DisplayModeInfo& a, const DisplayModeInfo& b) {
    return a.width != b.width ? a.width > b.width : a.height > b.height;
  });
  return modes;
}

bool DisplayBounds(int display, ScreenRect* rect) {
  if (!rect || display < 0 || display >= DisplayCount()) return false;
  SDL_Rect r;
  if (SDL_GetDisplayBounds(display, &r) != 0) return false;
  *rect = {r.x, r.y, r.w, r.h};
  return true;
}

int WindowDisplay(void* window) {
  if (!window) return 0;
  int index = SDL_GetWindowDisplayIndex(Sdl(window));
  return index >= 0 ? index : 0;
}

bool WindowClientSize(void* window, int32_t* width, int32_t* height) {
  if (!window) return false;
  int w = 0, h = 0;
  if (SDL_GetWindowFlags(Sdl(window)) & SDL_WINDOW_OPENGL) {
    SDL_GL_GetDrawableSize(Sdl(window), &w, &h);
  } else {
    SDL_GetWindowSize(Sdl(window), &w, &h);
  }
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool WindowClientPosition(void* window, int32_t* x, int32_t* y) {
  if (!window) return false;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(Sdl(window), &wx, &wy);
  if (x) *x = wx;
  if (y) *y = wy;
  return true;
}

bool IsWindowMinimized(void* window) {
  return window && (SDL_GetWindowFlags(Sdl(window)) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SetWindowFullScreen(void* window, bool fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel) {
  if (!window) return false;
  if (!fullScreen) return SDL_SetWindowFullscreen(Sdl(window), 0) == 0;
  int display = WindowDisplay(window);
  SDL_DisplayMode wanted{};
  wanted.w = width;
  wanted.h = height;
  wanted.format = bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  SDL_DisplayMode closest;
  if (SDL_GetClosestDisplayMode(display, &wanted, &closest) && closest.w == width && closest.h == height) {
    SDL_SetWindowDisplayMode(Sdl(window), &closest);
    return SDL_SetWindowFullscreen(Sdl(window), SDL_WINDOW_FULLSCREEN) == 0;
  }
  return SDL_SetWindowFullscreen(Sdl(window), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void ConfineCursor(void* window, bool on) {
  if (window) SDL_SetWindowGrab(Sdl(window), on ? SDL_TRUE : SDL_FALSE);
}

}  // namespace platform
