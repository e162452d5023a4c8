#pragma once
// An X server of the test program's own (Xvfb, on a display number it picks
// itself) for tests that open windows of the window system: DISPLAY names it
// from its start. A toolkit keeps its connection to the display it opened
// first for the rest of the process, so there is one for the whole program
// (Shared), ended when the program ends (or dies). Tests that need it skip
// only when Xvfb is not installed.
#include <string>

namespace testsupport {

class VirtualDisplay {
 public:
  // The program's display, started at the first call.
  static VirtualDisplay& Shared();
  // A server of its own with one screen of that size and depth ("WxHxD").
  explicit VirtualDisplay(const std::string& screen = "1280x1024x24");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False when the server could not be started (Why() says why).
  bool Ready() const { return pid_ > 0 && !name_.empty(); }
  const std::string& Why() const { return why_; }
  // ":N"
  const std::string& Name() const { return name_; }

 private:
  int pid_ = -1;
  std::string name_, why_, previous_;
  bool hadPrevious_ = false;
};

}  // namespace testsupport
