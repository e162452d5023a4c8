#include "platform/gfx/DriverPreload.h"

#include <sched.h>

#include <cstdlib>
#include <system_error>

#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/LoadedLibrary.h"
#include "platform/input/Window.h"

namespace platform::gfx {

namespace {

// The display library is opened by name, as the window layer opens it, and
// stays out of the program's own libraries (and so out of every symbol
// look-up that passes them).
constexpr const char* kDisplayLibrary = "libEGL.so.1";

struct DisplayFunctions {
  PFNEGLGETPLATFORMDISPLAYPROC getPlatformDisplay = nullptr;
  PFNEGLINITIALIZEPROC initialize = nullptr;
  PFNEGLTERMINATEPROC terminate = nullptr;
  PFNEGLQUERYDEVICESEXTPROC queryDevices = nullptr;
  PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplayExt = nullptr;
};

// The display SDL's offscreen windows are made on: the first EGL device whose
// display starts, asked for without attributes, as SDL asks. EGL gives one
// display for a device and attributes, so the window's display is this one,
// and while it stays open the window finds the driver started, not only
// loaded. Null when there is none.
EGLDisplay OpenDeviceDisplay(const DisplayFunctions& egl) {
  if (!egl.queryDevices || !egl.getPlatformDisplayExt) return nullptr;
  constexpr EGLint kMaxDevices = 16;  // SDL looks at no more
  EGLDeviceEXT devices[kMaxDevices];
  EGLint count = 0;
  if (!egl.queryDevices(kMaxDevices, devices, &count)) return nullptr;
  for (EGLint i = 0; i < count; ++i) {
    EGLDisplay display = egl.getPlatformDisplayExt(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
    if (display == EGL_NO_DISPLAY) continue;
    EGLint major = 0, minor = 0;
    if (egl.initialize(display, &major, &minor)) return display;
    egl.terminate(display);
  }
  return nullptr;
}

// A display without a window system: it needs no window or server connection,
// only the driver. Null when there is none.
EGLDisplay OpenDisplay(const DisplayFunctions& egl) {
  EGLDisplay display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0, minor = 0;
  if (!egl.initialize(display, &major, &minor)) return nullptr;
  return display;
}

}  // namespace

DriverPreload::~DriverPreload() { Finish(); }

void DriverPreload::Start() {
  if (started_) return;
  started_ = true;
  // Decided here, not on the helper: it reads the environment.
  const bool offscreen = VideoGoesOffscreen();
  auto load = [this, offscreen] {
    library_ = LoadLibraryFile(kDisplayLibrary);
    if (!library_) {
      done_ = true;
      return;
    }
    DisplayFunctions egl;
    egl.getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYPROC>(LibraryFunction(library_, "eglGetPlatformDisplay"));
    egl.initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(LibraryFunction(library_, "eglInitialize"));
    egl.terminate = reinterpret_cast<PFNEGLTERMINATEPROC>(LibraryFunction(library_, "eglTerminate"));
    terminate_ = reinterpret_cast<void*>(egl.terminate);
    if (!egl.getPlatformDisplay || !egl.initialize || !egl.terminate) {
      done_ = true;
      return;
    }
    if (offscreen) {
      auto proc = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(LibraryFunction(library_, "eglGetProcAddress"));
      if (proc) {
        egl.queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(proc("eglQueryDevicesEXT"));
        egl.getPlatformDisplayExt = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(proc("eglGetPlatformDisplayEXT"));
      }
      display_ = OpenDeviceDisplay(egl);
      windowsDisplay_ = display_ != nullptr;
    }
    if (!display_) display_ = OpenDisplay(egl);
    done_ = true;
  };
  try {
    helper_ = std::thread(load);
  } catch (const std::system_error&) {
    done_ = true;  // no thread to be had: the window loads the driver itself
  }
}

size_t DriverPreload::ReadyHeapWhileLoading(size_t limit) {
  if (Done() || limit == 0) return 0;
  // On a single core there is no wait to use: the helper needs that core,
  // and pages touched here would only hold it back.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) < 2) return 0;
  // A large block freed lifts malloc's threshold for giving blocks mappings of
  // their own (it follows the largest such block freed), so that the driver's
  // large blocks come from the heap; a second block's pages are touched while
  // the helper works and go back to the heap for them.
  void* volatile lift = std::malloc(limit);
  std::free(lift);
  auto* block = static_cast<volatile char*>(std::malloc(limit));
  if (!block) return 0;
  constexpr size_t kPage = 4096;
  size_t readied = 0;
  for (; readied < limit && !Done(); readied += kPage) block[readied] = 0;
  std::free(const_cast<char*>(block));
  return readied;
}

void DriverPreload::Finish() {
  if (helper_.joinable()) helper_.join();
  if (display_) {
    loaded_ = true;
    // The offscreen windows' own display stays open for them (SDL closes it
    // with its video); a display of the helper's own is closed.
    if (windowsDisplay_)
      keptDisplay_ = display_;
    else
      reinterpret_cast<PFNEGLTERMINATEPROC>(terminate_)(display_);
    display_ = nullptr;
  }
  // The display library stays loaded: the window's display uses it (or the
  // driver it brought), and unloading it would gain nothing.
}

}  // namespace platform::gfx
