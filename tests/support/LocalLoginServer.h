#pragma once
// The project's scripted local server (tools/loginserver/loginserver.py) as a
// child process on 127.0.0.1, for the tests that walk the login road against
// it. It is ended when the object goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

class LocalLoginServer {
 public:
  // Runs the server on three free ports in a row that it picks itself; Port()
  // waits for it to name them. (A port the test found free could be bound by
  // a test beside it before this server bound it, and the test would then
  // talk to that other server.)
  LocalLoginServer(const std::string& server, const std::vector<std::string>& extra)
      : portDir_(std::make_unique<TempDir>()) {
    std::vector<std::string> args = {"--port-file", portDir_->Join("port")};
    args.insert(args.end(), extra.begin(), extra.end());
    Start(server, 0, args);
  }
  // Runs "python3 SCRIPT --port PORT" with the extra arguments; its standard
  // output goes nowhere.
  LocalLoginServer(const std::string& server, uint16_t port, const std::vector<std::string>& extra) {
    Start(server, port, extra);
  }
  ~LocalLoginServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  LocalLoginServer(const LocalLoginServer&) = delete;
  LocalLoginServer& operator=(const LocalLoginServer&) = delete;
  // The account server's port once the three servers listen (the character
  // and map servers take the next two); 0 when the server ended or did not
  // name it within the time. Only for a server that picked its own ports.
  uint16_t Port(int milliseconds = 30000) {
    for (int waited = 0; port_ == 0 && portDir_ && waited < milliseconds && Running(); waited += 20) {
      std::ifstream file(portDir_->Join("port"));
      unsigned value = 0;
      if (file >> value && value > 0 && value <= 65533) port_ = static_cast<uint16_t>(value);
      else usleep(20 * 1000);
    }
    return port_;
  }
  bool Running() {
    if (pid_ <= 0) return false;
    return waitpid(pid_, nullptr, WNOHANG) == 0;
  }

 private:
  void Start(const std::string& server, uint16_t port, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"python3", server, "--port", std::to_string(port)};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // A test process that dies (a crash, a kill) takes its server with it:
      // an orphaned server would hold the test's output open for ever.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      FILE* null = std::fopen("/dev/null", "w");
      if (null && !std::getenv("TIRNAVEL_SHOW_SERVER")) dup2(fileno(null), 1);
      execvp("python3", argv.data());
      _exit(127);
    }
  }

  std::unique_ptr<TempDir> portDir_;
  uint16_t port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace testsupport
