#pragma once
// What the window's buffer holds when a frame starts to be drawn into it, as
// the window system says: a window whose buffer keeps its pixels between
// swaps (a single-buffered surface, a preserved swap, or a buffer age) needs
// only what changed copied into it. Where GLX gives no buffer age but can copy
// a rectangle of the back buffer into the window (GLX_MESA_copy_sub_buffer,
// as Mesa's software renderer does), frames are shown that way and the back
// buffer is never swapped: it keeps the last frame drawn into it, and only
// what changed goes to the window.
namespace platform::gfx {

class WindowBufferAge {
 public:
  // Looks at the OpenGL context current on this thread (EGL or GLX).
  WindowBufferAge();
  // How many shown frames ago the buffer held what it holds now: 1 for the
  // last one, 2 for the one before, ...; 0 when its pixels are not known (the
  // window system says nothing, or throws them away).
  int Age() const;

  // Whether frames are shown by Copy instead of a swap.
  bool ShowsByCopy() const { return kind_ == Kind::kGlxCopy; }
  // Copies a rectangle of the back buffer into the window (window
  // coordinates: the bottom row is 0). Only when ShowsByCopy.
  void Copy(int x, int y, int width, int height) const;

 private:
  enum class Kind { kNone, kAlwaysKept, kEglAge, kGlxAge, kGlxCopy };
  Kind kind_ = Kind::kNone;
  using QueryDrawable = void (*)(void* display, unsigned long drawable, int attribute, unsigned int* value);
  using GetCurrentDisplay = void* (*)();
  using GetCurrentDrawable = unsigned long (*)();
  QueryDrawable glxQueryDrawable_ = nullptr;
  GetCurrentDisplay glxCurrentDisplay_ = nullptr;
  GetCurrentDrawable glxCurrentDrawable_ = nullptr;
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  CopySubBuffer glxCopySubBuffer_ = nullptr;
};

}  // namespace platform::gfx
