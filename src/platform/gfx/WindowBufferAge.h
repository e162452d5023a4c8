#pragma once
// What the window's buffer holds when a frame starts to be drawn into it, as
// the window system says: a window whose buffer keeps its pixels between
// swaps (a single-buffered surface, a preserved swap, or a buffer age) needs
// only what changed copied into it.
namespace platform::gfx {

class WindowBufferAge {
 public:
  // Looks at the OpenGL context current on this thread (EGL or GLX).
  WindowBufferAge();
  // How many shown frames ago the buffer held what it holds now: 1 for the
  // last one, 2 for the one before, ...; 0 when its pixels are not known (the
  // window system says nothing, or throws them away).
  int Age() const;

 private:
  enum class Kind { kNone, kAlwaysKept, kEglAge, kGlxAge };
  Kind kind_ = Kind::kNone;
  using QueryDrawable = void (*)(void* display, unsigned long drawable, int attribute, unsigned int* value);
  using GetCurrentDisplay = void* (*)();
  using GetCurrentDrawable = unsigned long (*)();
  QueryDrawable glxQueryDrawable_ = nullptr;
  GetCurrentDisplay glxCurrentDisplay_ = nullptr;
  GetCurrentDrawable glxCurrentDrawable_ = nullptr;
};

}  // namespace platform::gfx
