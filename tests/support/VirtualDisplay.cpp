#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

VirtualDisplay::VirtualDisplay(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "no pipe";
    return;
  }
  // Xvfb writes the number of the display it took to the descriptor.
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                                   "-screen", "0", screen, "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The server goes with the test program, also when the program dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1), dup2(null, 2);
    execvp("Xvfb", argv.data());
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    why_ = "no process for Xvfb";
    return;
  }
  pid_ = pid;
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  // Bounded: a server that does not answer within 20 s counts as not started.
  while (poll(&wait, 1, 20000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) {
    why_ = waitpid(pid_, nullptr, WNOHANG) == pid_ ? "Xvfb is not installed or did not start" : "Xvfb did not start";
    return;
  }
  name_ = ":" + number;
  if (const char* was = std::getenv("DISPLAY")) {
    hadPrevious_ = true;
    previous_ = was;
  }
  setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay& VirtualDisplay::Shared() {
  static VirtualDisplay display;
  return display;
}

VirtualDisplay::~VirtualDisplay() {
  if (!name_.empty()) {
    if (hadPrevious_) setenv("DISPLAY", previous_.c_str(), 1);
    else unsetenv("DISPLAY");
  }
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace testsupport
