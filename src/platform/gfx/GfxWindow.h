#pragma once
// What the render devices need to know of and do to the windowing system:
// displays and their modes, the state of the main window, full screen and the
// cursor. The window is the SDL_Window the render layer was given.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DisplayModeInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t refreshRate = 0;
};

struct ScreenRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// Displays known to the video system (0 when video is not running).
int DisplayCount();
std::string DisplayName(int display);
// The display's modes, as the video system lists them but at the client's 32
// bits whatever the screen's depth, then the usual game sizes within them it
// has no mode of (played scaled in full screen); empty when unknown.
std::vector<DisplayModeInfo> ListDisplayModes(int display);
// The display's rectangle in desktop coordinates.
bool DisplayBounds(int display, ScreenRect* rect);
// The display the window is mostly on (0 when unknown).
int WindowDisplay(void* window);

// The window's drawable size in pixels.
bool WindowClientSize(void* window, int32_t* width, int32_t* height);
// The client area's top-left corner in desktop coordinates.
bool WindowClientPosition(void* window, int32_t* x, int32_t* y);
// Minimised windows cannot be presented to.
bool IsWindowMinimized(void* window);
// Exclusive full screen at the size (the closest mode of the window's display
// with that size and depth, else the desktop's mode), or back to a window.
bool SetWindowFullScreen(void* window, bool fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel);
// Keeps the mouse inside the window while on.
void ConfineCursor(void* window, bool on);

}  // namespace platform
