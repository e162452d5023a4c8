// The login road against the project's scripted local server
// (tools/loginserver/loginserver.py) on 127.0.0.1: from the login request
// through the character list to the map server's accept.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "LoginFixture.h"
#include "TempDir.h"

using namespace logintest;

namespace {

// Three consecutive free ports on 127.0.0.1 (0 when none were found).
uint16_t FreePortTriple() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
      close(probe);
      continue;
    }
    const uint16_t base = ntohs(a.sin_port);
    close(probe);
    if (base > 65000) continue;
    bool free = true;
    for (uint16_t p = base; p < base + 3 && free; ++p) {
      int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in b = a;
      b.sin_port = htons(p);
      free = bind(s, reinterpret_cast<sockaddr*>(&b), sizeof b) == 0;
      close(s);
    }
    if (free) return base;
  }
  return 0;
}

// The server as a child process, ended when the test ends.
class LoginToolServer {
 public:
  LoginToolServer(uint16_t port, const std::string& scriptFile) {
    pid_ = fork();
    if (pid_ == 0) {
      FILE* null = std::fopen("/dev/null", "w");
      if (null) dup2(fileno(null), 1);
      const std::string portText = std::to_string(port);
      execlp("python3", "python3", TIRNAVEL_LOGINSERVER, "--port", portText.c_str(), "--script", scriptFile.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~LoginToolServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Running() {
    if (pid_ <= 0) return false;
    return waitpid(pid_, nullptr, WNOHANG) == 0;
  }

 private:
  pid_t pid_ = -1;
};

// Runs passes of the login mode until done holds, for at most five seconds of
// real time (the server answers from its own process).
template <class F>
bool RunWhile(LoginFixture& f, F done, int ms = 5000) {
  for (int waited = 0; waited < ms; ++waited) {
    if (done()) return true;
    f.mode->Step();
    usleep(1000);
  }
  return done();
}

}  // namespace

TEST(LoginServerToolTest, LoginRoadToTheMapServer) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  testsupport::TempDir dir;
  const std::string script = dir.Path() + "/road.json";
  std::ofstream(script) << R"({"blocked": [{"id": 150001, "date": "2027-01-01"}], "character_limit": 12,
    "web_token": "00112233445566778899aabbccddeeff", "newer_accept": true})";
  const uint16_t port = FreePortTriple();
  ASSERT_NE(port, 0);
  LoginToolServer server(port, script);

  LoginFixture f;
  f.config.settings.port = std::to_string(port);
  f.run.loginWindowShown = true;
  CLoginMode& mode = f.Make(3);
  CClientState& s = GetClientState();
  s.m_loginArea = {};
  mode.SendMsg(10008, reinterpret_cast<intptr_t>("alice"), 0, 0, 0);
  // The server may still be starting: ask again until it listens.
  bool listed = false;
  for (int attempt = 0; attempt < 50 && !listed && server.Running(); ++attempt) {
    f.windows.answers = {264};  // a refused connection keeps the state
    mode.SendMsg(10007, reinterpret_cast<intptr_t>("secret"), 0, 0, 0);
    mode.SendMsg(10000, 0, 0, 0, 0);
    listed = RunWhile(f, [&] { return mode.subMode == 6 && mode.ServerCount() == 1; }, 300);
    if (!listed) usleep(100 * 1000);
  }
  ASSERT_TRUE(listed);
  EXPECT_EQ(s.m_accountId, 2000001u);
  EXPECT_TRUE(s.m_loginArea.hasWebToken);
  EXPECT_EQ(s.m_loginArea.webToken[15], 0xFF);

  mode.SendMsg(10003, 0, 0, 0, 0);
  ASSERT_TRUE(RunWhile(f, [&] { return mode.CharCount() == 1 && s.m_loginArea.characterLimit == 12; }));
  ASSERT_EQ(s.m_loginArea.blocked.size(), 1u);
  EXPECT_EQ(s.m_loginArea.blocked[0].date, "2027-01-01");

  f.run.pending[charrec::kSlot] = 0;
  mode.SendMsg(0, 10002, 0, 0, 0);
  ASSERT_TRUE(RunWhile(f, [&] { return f.fakes.shell.modes.nextModeType == 1; }));
  EXPECT_STREQ(f.fakes.shell.modes.nextMapName, "town01.rsw");
  EXPECT_EQ(s.m_charId, 150001u);
  EXPECT_EQ(s.m_startX, 100);
  EXPECT_EQ(s.m_startY, 100);
  ASSERT_FALSE(s.m_nameList.empty());
  EXPECT_EQ(s.m_nameList[0], "Tester");
  s.m_loginArea = {};
}
