#pragma once
// A plain window that an OpenGL core can be made on. Tests and benchmarks use it
// where the program's main window is not there; it is hidden unless asked.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class GlHostWindow {
 public:
  // Null with a message in *error when video or the window cannot be had.
  static std::unique_ptr<GlHostWindow> Create(int32_t width, int32_t height, bool visible = false,
                                              std::string* error = nullptr);
  ~GlHostWindow();
  GlHostWindow(const GlHostWindow&) = delete;
  GlHostWindow& operator=(const GlHostWindow&) = delete;

  // The window as the render layer takes it (an SDL_Window made with SDL_WINDOW_OPENGL).
  void* Handle() const { return window_; }

 private:
  GlHostWindow() = default;
  void* window_ = nullptr;
};

}  // namespace platform
