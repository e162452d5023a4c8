#pragma once
// A test's own view of the X server that DISPLAY names (a connection of its
// own, beside the one the program under test made): where a window is, how
// large, and the pixels it shows, as the X server has them; and the requests
// it refused any connection of the process while a recording was running
// (Xlib's default answer, ending the program, is replaced meanwhile).
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class XServerView {
 public:
  XServerView();
  ~XServerView();
  XServerView(const XServerView&) = delete;
  XServerView& operator=(const XServerView&) = delete;

  bool Open() const { return display_ != nullptr; }
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
  };
  // All zero when the window is not there.
  Geometry Of(uint64_t window) const;
  int ScreenWidth() const;
  int ScreenHeight() const;
  // The window's pixels (0x00RRGGBB), top row first; empty when not readable.
  std::vector<uint32_t> Pixels(uint64_t window, int width, int height) const;

  // Refusals recorded from now until StopRecordingErrors, one text each.
  static void StartRecordingErrors();
  static std::vector<std::string> StopRecordingErrors();

 private:
  void* display_ = nullptr;
};

}  // namespace testsupport
