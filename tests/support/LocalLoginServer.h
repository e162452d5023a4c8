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
#include <random>
#include <string>
#include <vector>

namespace testsupport {

// Three consecutive free ports on 127.0.0.1 (0 when none were found): the
// account server's and the two the server takes after it. The base is drawn at
// random from a wide range rather than asked of the system: the system hands
// out neighbouring ports to tests started side by side, whose triples then
// overlap before their servers have bound them.
inline uint16_t FreePortTriple() {
  std::random_device seed;
  std::mt19937 draw(seed());
  std::uniform_int_distribution<int> base(20000, 32700);  // below the system's ephemeral ports
  for (int attempt = 0; attempt < 64; ++attempt) {
    const uint16_t first = static_cast<uint16_t>(base(draw));
    bool free = true;
    for (uint16_t p = first; p < first + 3 && free; ++p) {
      int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in b{};
      b.sin_family = AF_INET;
      b.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      b.sin_port = htons(p);
      free = bind(s, reinterpret_cast<sockaddr*>(&b), sizeof b) == 0;
      close(s);
    }
    if (free) return first;
  }
  return 0;
}

class LocalLoginServer {
 public:
  // Runs "python3 SCRIPT --port PORT" with the extra arguments; its standard
  // output goes nowhere.
  LocalLoginServer(const std::string& server, uint16_t port, const std::vector<std::string>& extra) {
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
  ~LocalLoginServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  LocalLoginServer(const LocalLoginServer&) = delete;
  LocalLoginServer& operator=(const LocalLoginServer&) = delete;
  // Waits until the three servers take connections (a connection that is
  // closed at once is harmless to them); false after the time or when the
  // process ended.
  bool WaitListening(uint16_t port, int milliseconds = 30000) {
    for (int waited = 0; waited < milliseconds && Running(); waited += 50) {
      int ready = 0;
      for (uint16_t p = port; p < port + 3; ++p) {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(p);
        if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) ++ready;
        close(s);
      }
      if (ready == 3) return true;
      usleep(50 * 1000);
    }
    return false;
  }
  bool Running() {
    if (pid_ <= 0) return false;
    return waitpid(pid_, nullptr, WNOHANG) == 0;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace testsupport
