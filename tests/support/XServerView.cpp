/*
 * Asks the X server about windows over a separate Xlib connection, and can record the errors the
 * server reports. The queries check display_ first and give zeros or an empty result when the
 * connection could not be opened. The recording belongs to the process and not to an object: it
 * swaps Xlib's one error handler and gathers texts in globals under a mutex.
 */
#include "XServerView.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>

namespace testsupport {

namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

std::mutex g_errorsMutex;
std::vector<std::string> g_errors;
// The handler that was in force before the recording, put back by StopRecordingErrors.
XErrorHandler g_previous = nullptr;

// Returning lets the program go on after the error; Xlib ignores the value itself.
int RecordError(Display* display, XErrorEvent* event) {
  char text[256] = {};
  XGetErrorText(display, event->error_code, text, sizeof text);
  std::lock_guard lock(g_errorsMutex);
  g_errors.push_back(std::string(text) + " (request " + std::to_string(event->request_code) + "." +
                     std::to_string(event->minor_code) + ")");
  return 0;
}

}  // namespace

XServerView::XServerView() : display_(XOpenDisplay(nullptr)) {}

XServerView::~XServerView() {
  if (display_) XCloseDisplay(Dpy(display_));
}

XServerView::Geometry XServerView::Of(uint64_t window) const {
  Geometry g;
  if (!display_ || window == 0) return g;
  XWindowAttributes a;
  if (!XGetWindowAttributes(Dpy(display_), static_cast<::Window>(window), &a)) return g;
  ::Window child = 0;
  // The attributes give a position relative to the parent window, so the window's own corner (0,
  // 0) is translated to the root window instead.
  XTranslateCoordinates(Dpy(display_), static_cast<::Window>(window), DefaultRootWindow(Dpy(display_)), 0, 0, &g.x,
                        &g.y, &child);
  g.width = a.width;
  g.height = a.height;
  return g;
}

int XServerView::ScreenWidth() const {
  return display_ ? DisplayWidth(Dpy(display_), DefaultScreen(Dpy(display_))) : 0;
}

int XServerView::ScreenHeight() const {
  return display_ ? DisplayHeight(Dpy(display_), DefaultScreen(Dpy(display_))) : 0;
}

std::vector<uint32_t> XServerView::Pixels(uint64_t window, int width, int height) const {
  if (!display_ || window == 0 || width <= 0 || height <= 0) return {};
  // Waits until the server has handled the requests sent on this connection; False keeps the
  // queued events.
  XSync(Dpy(display_), False);
  XImage* image = XGetImage(Dpy(display_), static_cast<::Window>(window), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Pixels are stored row by row: with a width of 10, x = 3 and y = 2 land at index 23. The mask
  // clears what lies above the 24 colour bits.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

void XServerView::StartRecordingErrors() {
  {
    std::lock_guard lock(g_errorsMutex);
    g_errors.clear();
  }
  // Start and stop come in pairs, as there is one slot for the handler to restore.
  g_previous = XSetErrorHandler(&RecordError);
}

// Puts the handler back first, then moves the texts out to the caller.
std::vector<std::string> XServerView::StopRecordingErrors() {
  XSetErrorHandler(g_previous);
  g_previous = nullptr;
  std::lock_guard lock(g_errorsMutex);
  return std::move(g_errors);
}

}  // namespace testsupport
