#pragma once
// Loading the system's OpenGL driver takes most of the time a window with an
// OpenGL context needs to appear (the driver and its code generator are large
// libraries with many relocations). DriverPreload opens a display of its own on
// a helper thread, which loads the driver, while the program does work that
// needs no window; the window's own display then finds the driver loaded.
// Nothing depends on it: when the helper cannot open its display the window
// loads the driver as it would have. For SDL's offscreen windows the helper
// opens their own display (EGL's first device) and leaves it open, so the
// window finds the driver started as well.
#include <atomic>
#include <cstddef>
#include <thread>

namespace platform::gfx {

class DriverPreload {
 public:
  DriverPreload() = default;
  ~DriverPreload();
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;

  // Starts the helper thread; a second call does nothing.
  void Start();
  // Waits for the helper and closes its display. Call it once the window's
  // OpenGL context is made (the driver stays loaded for that context). The
  // destructor calls it too.
  void Finish();
  // After Finish: whether the helper's display was opened, i.e. the driver was
  // loaded by it.
  bool Loaded() const { return loaded_; }
  // After Finish: the display left open for SDL's offscreen windows (the one
  // their contexts are made on), or null when the helper's display was its own.
  const void* WindowsDisplay() const { return keptDisplay_; }
  // Whether there is nothing (more) to wait for: never started, or the helper
  // is through.
  bool Done() const { return !started_ || done_.load(); }

  // Uses the wait for the driver: readies up to 'limit' bytes of heap memory
  // for the large blocks the driver's first steps ask for (the context, the
  // back buffer), which then take no page faults, and stops as soon as the
  // helper is through. Returns the bytes readied (none when nothing is loading,
  // or when this thread has one core only, which the helper needs).
  size_t ReadyHeapWhileLoading(size_t limit);

 private:
  std::thread helper_;
  // Written by the helper, read after joining it.
  void* library_ = nullptr;    // the display library
  void* terminate_ = nullptr;  // its function that closes a display
  void* display_ = nullptr;
  bool windowsDisplay_ = false;  // display_ is the one the offscreen windows use
  const void* keptDisplay_ = nullptr;  // after Finish: display_ when it was the windows'
  bool started_ = false;
  std::atomic<bool> done_{false};
  bool loaded_ = false;
};

}  // namespace platform::gfx
