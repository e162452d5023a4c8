#pragma once
// A window manager (Openbox) on the test program's X server (VirtualDisplay),
// for tests whose windows must live as on a desktop: framed, moved, switched to
// full screen by the window manager's own rules. Started by the constructor and
// ended with the object (or with the test program). Ready() is false when
// Openbox is not installed or did not take the screen in time.
#include <string>

namespace testsupport {

class DesktopWindowManager {
 public:
  // On the X server that DISPLAY names.
  DesktopWindowManager();
  ~DesktopWindowManager();
  DesktopWindowManager(const DesktopWindowManager&) = delete;
  DesktopWindowManager& operator=(const DesktopWindowManager&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }

 private:
  int pid_ = -1;
  bool ready_ = false;
  std::string why_;
};

}  // namespace testsupport
