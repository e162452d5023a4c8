#include "platform/gfx/WindowBufferAge.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstring>

namespace platform::gfx {

namespace {

constexpr int kGlxBackBufferAge = 0x20F4;  // GLX_BACK_BUFFER_AGE_EXT

bool HasWord(const char* list, const char* word) {
  if (!list) return false;
  const size_t n = std::strlen(word);
  for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

}  // namespace

WindowBufferAge::WindowBufferAge() {
  if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    // A swap leaves an off-screen surface (a pbuffer: only those answer for
    // their largest size) and a single-buffered one as they are, and a
    // preserved swap hands the last frame's pixels back.
    EGLint value = -1;
    if (eglQuerySurface(display, surface, EGL_LARGEST_PBUFFER, &value) && value != -1) {
      kind_ = Kind::kAlwaysKept;
    } else if (eglQuerySurface(display, surface, EGL_RENDER_BUFFER, &value) && value == EGL_SINGLE_BUFFER) {
      kind_ = Kind::kAlwaysKept;
    } else if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &value) && value == EGL_BUFFER_PRESERVED) {
      kind_ = Kind::kAlwaysKept;
    } else if (HasWord(eglQueryString(display, EGL_EXTENSIONS), "EGL_EXT_buffer_age")) {
      kind_ = Kind::kEglAge;
    }
    return;
  }
  // GLX, when the program's window uses it: its library is loaded already.
  void* glx = dlopen("libGLX.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!glx) glx = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (!glx) return;
  auto currentContext = reinterpret_cast<void* (*)()>(dlsym(glx, "glXGetCurrentContext"));
  auto extensions = reinterpret_cast<const char* (*)(void*, int)>(dlsym(glx, "glXQueryExtensionsString"));
  glxQueryDrawable_ = reinterpret_cast<QueryDrawable>(dlsym(glx, "glXQueryDrawable"));
  glxCurrentDisplay_ = reinterpret_cast<GetCurrentDisplay>(dlsym(glx, "glXGetCurrentDisplay"));
  glxCurrentDrawable_ = reinterpret_cast<GetCurrentDrawable>(dlsym(glx, "glXGetCurrentDrawable"));
  auto procAddress = reinterpret_cast<void* (*)(const unsigned char*)>(dlsym(glx, "glXGetProcAddressARB"));
  // The handle is let go: the library stays loaded for the context using it.
  dlclose(glx);
  if (!currentContext || !extensions || !glxQueryDrawable_ || !glxCurrentDisplay_ || !glxCurrentDrawable_) return;
  if (!currentContext()) return;
  void* display = glxCurrentDisplay_();
  if (!display) return;
  // The screen number does not matter for an extension of the client library.
  const char* list = extensions(display, 0);
  if (HasWord(list, "GLX_EXT_buffer_age")) {
    kind_ = Kind::kGlxAge;
  } else if (procAddress && HasWord(list, "GLX_MESA_copy_sub_buffer")) {
    glxCopySubBuffer_ =
        reinterpret_cast<CopySubBuffer>(procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
    if (glxCopySubBuffer_) kind_ = Kind::kGlxCopy;
  }
}

void WindowBufferAge::Copy(int x, int y, int width, int height) const {
  if (kind_ != Kind::kGlxCopy || width <= 0 || height <= 0) return;
  void* display = glxCurrentDisplay_();
  const unsigned long drawable = glxCurrentDrawable_();
  if (display && drawable) glxCopySubBuffer_(display, drawable, x, y, width, height);
}

int WindowBufferAge::Age() const {
  switch (kind_) {
    case Kind::kAlwaysKept:
    // Never swapped: the back buffer holds the frame shown last.
    case Kind::kGlxCopy: return 1;
    case Kind::kEglAge: {
      EGLint age = 0;
      if (!eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age)) return 0;
      return age > 0 ? age : 0;
    }
    case Kind::kGlxAge: {
      unsigned int age = 0;
      void* display = glxCurrentDisplay_();
      const unsigned long drawable = glxCurrentDrawable_();
      if (!display || !drawable) return 0;
      glxQueryDrawable_(display, drawable, kGlxBackBufferAge, &age);
      return age < 1000 ? static_cast<int>(age) : 0;
    }
    case Kind::kNone: break;
  }
  return 0;
}

}  // namespace platform::gfx
