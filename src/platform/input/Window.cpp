#include "platform/input/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/input/EventPump.h"

namespace platform {
namespace {

std::mutex g_windowsMutex;
std::vector<Window*> g_windows;
bool g_videoStarted = false;

}  // namespace

namespace {
// Whether the environment names an X or a Wayland display.
bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// SDL's own input-method support kept off while SDL's video starts (SDL
// chooses its method once, then): the variables it reads are set so that
// neither its Fcitx support (chosen by SDL_IM_MODULE, or by XMODIFIERS when
// that is not set) nor its IBus support (which takes IBUS_ADDRESS for the
// name of the file holding the address) starts, and are given back after.
class SdlImeOff {
 public:
  void Start() {
    for (Saved& s : saved_) {
      const char* value = std::getenv(s.name);
      s.had = value != nullptr;
      if (value) s.value = value;
    }
    ::setenv("SDL_IM_MODULE", "tirnavel", 1);
    ::setenv("IBUS_ADDRESS", "/dev/null/no-ibus-here", 1);
    started_ = true;
  }
  ~SdlImeOff() {
    if (!started_) return;
    for (const Saved& s : saved_) {
      if (s.had)
        ::setenv(s.name, s.value.c_str(), 1);
      else
        ::unsetenv(s.name);
    }
  }

 private:
  struct Saved {
    const char* name;
    bool had = false;
    std::string value;
  };
  Saved saved_[2] = {{"SDL_IM_MODULE", false, {}}, {"IBUS_ADDRESS", false, {}}};
  bool started_ = false;
};
}  // namespace

bool InitVideo(std::string* error) {
  if (g_videoStarted) return true;
  // The program handles SIGTERM and SIGINT itself (EventPump.h); closing the
  // last window is not a quit request of its own.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // Compositions of any length (SDL_TEXTEDITING_EXT past 32 bytes).
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driverAsked = asked && *asked;
  const bool display = DisplayNamed();
  std::string reason = display ? "the display driver did not start" : "DISPLAY and WAYLAND_DISPLAY are not set";
  // Without a display to be named (and no driver asked for) the offscreen
  // driver is taken at once: SDL's own order would try Wayland's default
  // socket and the console first.
  if (!driverAsked && !display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // On a desktop the program speaks to the input method itself (its
  // candidate lists reach the program only so). SDL's own support then
  // stays off, or both would hand the keys to the method. With IBus:
  // SDL takes IBUS_ADDRESS for the name of the file that holds the address,
  // and the address itself opens no file (every other IBus client, the
  // programs started from here too, reads it as the address it is). With
  // Fcitx 5: while SDL starts.
  const bool shows = !driverAsked || (std::strcmp(asked, "offscreen") != 0 && std::strcmp(asked, "dummy") != 0);
  SdlImeOff sdlImeOff;
  if (display && shows) {
    std::string why;
    if (!StartInputMethod(&why))
      std::fprintf(stderr, "tirnavel: typing goes through SDL's text input (%s)\n", why.c_str());
    else if (const std::string ibus = InputMethodIbusAddress(); !ibus.empty())
      ::setenv("IBUS_ADDRESS", ibus.c_str(), 1);
    else
      sdlImeOff.Start();
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    reason = SDL_GetError();
    // Without a display (and no driver asked for) the program still runs, on
    // the offscreen driver.
    if (driverAsked || !SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen") ||
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = reason;
      return false;
    }
  }
  // A driver that shows nothing, not asked for: say which one it is.
  const char* current = SDL_GetCurrentVideoDriver();
  if (!driverAsked && current && (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0))
    std::fprintf(stderr,
                 "tirnavel: no display could be opened (%s); fell back to SDL's \"%s\" video driver: "
                 "nothing is shown and message boxes are answered by themselves\n",
                 reason.c_str(), current);
  g_videoStarted = true;
  return true;
}

bool VideoGoesOffscreen() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return std::strcmp(asked, "offscreen") == 0;
  return !DisplayNamed();
}

void QuitVideo() {
  if (!g_videoStarted) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  StopInputMethod();
  g_videoStarted = false;
}

std::unique_ptr<Window> Window::Create(const Options& options, WindowProcedure procedure, std::string* error) {
  if (!InitVideo(error)) return nullptr;
  Uint32 flags = options.openGl ? SDL_WINDOW_OPENGL : 0;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
  if (options.borderless) flags |= SDL_WINDOW_BORDERLESS;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* sdl = SDL_CreateWindow(options.titleUtf8.c_str(), options.x, options.y, options.width,
                                     options.height, flags);
  if (!sdl) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->handle_ = sdl;
  window->id_ = SDL_GetWindowID(sdl);
  window->fullScreen_ = options.fullScreen;
  window->width_ = options.width;
  window->height_ = options.height;
  window->procedure_ = std::move(procedure);
  {
    std::lock_guard lock(g_windowsMutex);
    g_windows.push_back(window.get());
  }
  SDL_StartTextInput();
  return window;
}

Window::~Window() {
  {
    std::lock_guard lock(g_windowsMutex);
    std::erase(g_windows, this);
  }
  if (handle_) SDL_DestroyWindow(static_cast<SDL_Window*>(handle_));
}

bool Window::ToggleDesktopFullScreen() {
  if (!handle_) return false;
  const bool on = !desktopFullScreen_;
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(handle_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    return false;
  desktopFullScreen_ = on;
  return true;
}

void Window::ToClientSize(int& x, int& y) const {
  if (!handle_ || width_ <= 0 || height_ <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(handle_), &w, &h);
  if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
  x = static_cast<int>(static_cast<int64_t>(x) * width_ / w);
  y = static_cast<int>(static_cast<int64_t>(y) * height_ / h);
}

Window* FindWindowById(uint32_t id) {
  std::lock_guard lock(g_windowsMutex);
  for (Window* w : g_windows)
    if (w->Id() == id) return w;
  return nullptr;
}

intptr_t Window::Dispatch(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (procedure_) return procedure_(*this, message, wParam, lParam);
  return DefaultProcedure(message, wParam, lParam);
}

intptr_t Window::DefaultProcedure(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: return Dispatch(WM_CLOSE, 0, 0);
        case SC_MINIMIZE: Minimize(); return 0;
        case SC_RESTORE: Restore(); return 0;
        case SC_MAXIMIZE: Maximize(); return 0;
        default: return 0;
      }
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window.
      if (wParam == VK_F4 && (static_cast<uint32_t>(lParam) & (1u << 29))) return Dispatch(WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_CLOSE:
      // The program's procedure decides; the default does not destroy anything.
      return 0;
    case WM_ERASEBKGND:
    case WM_NCACTIVATE:
      return 1;
    default:
      return 0;
  }
}

void Window::Show() { SDL_ShowWindow(static_cast<SDL_Window*>(handle_)); }
void Window::Minimize() { SDL_MinimizeWindow(static_cast<SDL_Window*>(handle_)); }
void Window::Maximize() { SDL_MaximizeWindow(static_cast<SDL_Window*>(handle_)); }
void Window::Restore() { SDL_RestoreWindow(static_cast<SDL_Window*>(handle_)); }
void Window::RaiseAndFocus() {
  SDL_RaiseWindow(static_cast<SDL_Window*>(handle_));
  SDL_SetWindowInputFocus(static_cast<SDL_Window*>(handle_));
}

bool Window::IsMinimized() const {
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(handle_)) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::HasInputFocus() const {
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(handle_)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

Rect Window::GetRect() const {
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(static_cast<SDL_Window*>(handle_), &x, &y);
  SDL_GetWindowSize(static_cast<SDL_Window*>(handle_), &w, &h);
  return {x, y, x + w, y + h};
}

Rect Window::GetFrameRect() const {
  Rect r = GetRect();
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(static_cast<SDL_Window*>(handle_), &top, &left, &bottom, &right) == 0)
    r = {r.left - left, r.top - top, r.right + right, r.bottom + bottom};
  return r;
}

void Window::Move(int x, int y) { SDL_SetWindowPosition(static_cast<SDL_Window*>(handle_), x, y); }

void Window::SetMouseConfined(bool confined) {
  SDL_SetWindowMouseGrab(static_cast<SDL_Window*>(handle_), confined ? SDL_TRUE : SDL_FALSE);
}

std::string Window::Title() const {
  const char* title = handle_ ? SDL_GetWindowTitle(static_cast<SDL_Window*>(handle_)) : nullptr;
  return title ? title : "";
}

Rect GetDesktopRect() {
  SDL_Rect r{0, 0, 0, 0};
  if (!InitVideo() || SDL_GetDisplayBounds(0, &r) != 0) return {0, 0, 0, 0};
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

Rect GetUsableDesktopRect() {
  SDL_Rect r{0, 0, 0, 0};
  if (!InitVideo() || SDL_GetDisplayUsableBounds(0, &r) != 0) return GetDesktopRect();
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

}  // namespace platform
