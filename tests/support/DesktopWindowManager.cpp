#include "DesktopWindowManager.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

DesktopWindowManager::DesktopWindowManager() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    why_ = "DISPLAY is not set";
    return;
  }
  Display* display = XOpenDisplay(name);
  if (!display) {
    why_ = std::string("the X server ") + name + " cannot be opened";
    return;
  }
  // A window manager of the screen owns the selection WM_S<screen> (ICCCM).
  const Atom manager = XInternAtom(display, ("WM_S" + std::to_string(DefaultScreen(display))).c_str(), False);
  const pid_t pid = fork();
  if (pid == 0) {
    // The window manager goes with the test program, also when the program dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1), dup2(null, 2);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) {
    why_ = "no process for openbox";
    XCloseDisplay(display);
    return;
  }
  pid_ = pid;
  // Bounded: a window manager that has not taken the screen within 20 s
  // counts as not started.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ready_ && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      why_ = "openbox is not installed or ended at once";
      break;
    }
    ready_ = XGetSelectionOwner(display, manager) != None;
    if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ready_ && why_.empty()) why_ = "openbox did not take the screen in time";
  XCloseDisplay(display);
}

DesktopWindowManager::~DesktopWindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace testsupport
