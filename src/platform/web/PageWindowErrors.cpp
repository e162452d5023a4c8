/*
 * Swaps in an Xlib error handler that drops BadWindow and BadDrawable on one connection and chains
 * the rest to its predecessor.
 */
#include "platform/web/PageWindowErrors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

Display* g_pages = nullptr;
XErrorHandler g_before = nullptr;
std::atomic<bool> g_said{false};

int OnRefusal(Display* display, XErrorEvent* event) {
  if (display == g_pages && (event->error_code == BadWindow || event->error_code == BadDrawable)) {
    if (!g_said.exchange(true))
      std::fprintf(stderr, "web page: a page window was destroyed from outside (the X server refused request %d on it)\n",
                   event->request_code);
    // Xlib ignores this value; returning at all keeps the program running.
    return 0;
  }
  return g_before ? g_before(display, event) : 0;
}

}  // namespace

void LetPassRefusalsOfGoneWindows(void* display, void* setErrorHandler) {
  // A second installation would store OnRefusal in g_before, and it would then call itself without
  // end.
  if (!display || !setErrorHandler || g_pages) return;
  auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(setErrorHandler);
  g_pages = static_cast<Display*>(display);
  g_before = set(&OnRefusal);
}

}  // namespace platform
