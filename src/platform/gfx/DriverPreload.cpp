#include "platform/gfx/DriverPreload.h"

#include <cstdlib>
#include <system_error>

#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/LoadedLibrary.h"

namespace platform::gfx {

namespace {

// The display library is opened by name, as the window layer opens it, and
// stays out of the program's own libraries (and so out of every symbol
// look-up that passes them).
constexpr const char* kDisplayLibrary = "libEGL.so.1";

struct DisplayFunctions {
  PFNEGLGETPLATFORMDISPLAYPROC getPlatformDisplay = nullptr;
  PFNEGLINITIALIZEPROC initialize = nullptr;
};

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
  auto load = [this] {
    library_ = LoadLibraryFile(kDisplayLibrary);
    if (!library_) {
      done_ = true;
      return;
    }
    DisplayFunctions egl;
    egl.getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYPROC>(LibraryFunction(library_, "eglGetPlatformDisplay"));
    egl.initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(LibraryFunction(library_, "eglInitialize"));
    terminate_ = LibraryFunction(library_, "eglTerminate");
    if (egl.getPlatformDisplay && egl.initialize && terminate_) display_ = OpenDisplay(egl);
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
    reinterpret_cast<PFNEGLTERMINATEPROC>(terminate_)(display_);
    display_ = nullptr;
  }
  // The display library stays loaded: the window's display uses it (or the
  // driver it brought), and unloading it would gain nothing.
}

}  // namespace platform::gfx
