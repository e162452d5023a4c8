#include "platform/gfx/DriverPreload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace platform::gfx {

namespace {

// A display without a window system: it needs no window or server connection,
// only the driver. Null when there is none.
EGLDisplay OpenDisplay() {
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return nullptr;
  return display;
}

}  // namespace

DriverPreload::~DriverPreload() { Finish(); }

void DriverPreload::Start() {
  if (started_) return;
  started_ = true;
  helper_ = std::thread([this] { display_ = OpenDisplay(); });
}

void DriverPreload::Finish() {
  if (helper_.joinable()) helper_.join();
  if (display_) {
    loaded_ = true;
    eglTerminate(display_);
    display_ = nullptr;
  }
}

}  // namespace platform::gfx
