#pragma once
// The program's top-level window on SDL2. It is made with OpenGL support so
// that the render layer can create its context on it; its SDL handle is handed
// out only as an opaque pointer. Messages for it come from the event pump
// (EventPump.h) and go to its window procedure.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/input/WindowMessages.h"

namespace platform {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct Point {
  int x = 0, y = 0;
};

class Window;
// The window procedure: gets every message dispatched to the window.
using WindowProcedure = std::function<intptr_t(Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

class Window {
 public:
  struct Options {
    std::string titleUtf8;
    // Screen position of the window: of its frame where a window manager
    // frames it (the place a window manager gives a window asking for one),
    // else of the client area.
    int x = 0, y = 0;
    int width = 640, height = 480;  // client size
    bool fullScreen = false;     // exclusive full screen (a display mode of the client size)
    bool borderless = false;     // a popup window without frame
    bool hidden = false;         // created hidden (shown later with Show)
    bool openGl = true;          // made for an OpenGL context
  };

  // Starts SDL's video when needed and makes the window; null (and the reason
  // in *error) when that fails.
  static std::unique_ptr<Window> Create(const Options& options, WindowProcedure procedure,
                                        std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The SDL_Window* behind this window, for the render layer.
  void* NativeHandle() const { return handle_; }
  // Its X11 window (0 on another video driver): other windows of the program
  // stack themselves above it by this.
  uint64_t X11Handle() const;
  uint32_t Id() const { return id_; }
  bool IsFullScreen() const { return fullScreen_; }

  // Hands one message to the window procedure.
  intptr_t Dispatch(uint32_t message, uintptr_t wParam, intptr_t lParam);
  // The default handling of messages the procedure does not take: SC_CLOSE
  // sends WM_CLOSE, SC_MINIMIZE minimises, SC_RESTORE restores, Alt+F4 gives
  // SC_CLOSE; everything else is 0.
  intptr_t DefaultProcedure(uint32_t message, uintptr_t wParam, intptr_t lParam);

  void Show();
  void Minimize();
  void Maximize();
  void Restore();
  void RaiseAndFocus();
  bool IsMinimized() const;
  bool HasInputFocus() const;

  // Screen rectangle of the client area.
  Rect GetRect() const;
  // Screen rectangle of the window with the frame the window manager put
  // around it (the client area's where there is none): the place to make the
  // window at again.
  Rect GetFrameRect() const;
  void Move(int x, int y);
  // Alt+Enter: switches between the window and the whole desktop. The picture
  // is stretched over the desktop; mouse positions are brought back to the
  // client size the window was made with. False when the desktop refused.
  bool ToggleDesktopFullScreen();
  bool IsDesktopFullScreen() const { return desktopFullScreen_; }
  // Brings a mouse position in the window's own coordinates back to the
  // client size it was made with (the same while the window keeps that size).
  void ToClientSize(int& x, int& y) const;
  // Keeps the mouse inside the window (cursor confinement) or lets it go.
  void SetMouseConfined(bool confined);
  std::string Title() const;

 private:
  Window() = default;
  void* handle_ = nullptr;
  uint32_t id_ = 0;
  bool fullScreen_ = false;
  bool desktopFullScreen_ = false;
  int width_ = 0, height_ = 0;  // the client size it was made with
  WindowProcedure procedure_;
};

// The window a message of that SDL window id is for, or null.
Window* FindWindowById(uint32_t id);

// The desktop size of the primary display and the part of it that windows may
// use (without panels and task bars). Starts SDL's video when needed.
Rect GetDesktopRect();
Rect GetUsableDesktopRect();

// Starts SDL's video subsystem once (with the program's hints); false when it
// cannot be started.
bool InitVideo(std::string* error = nullptr);
// Stops what InitVideo started (after the last window is gone).
void QuitVideo();
// Whether InitVideo takes SDL's offscreen driver: it is asked for, or no
// display is named (before InitVideo; a display that fails to open is not
// foreseen).
bool VideoGoesOffscreen();

}  // namespace platform
