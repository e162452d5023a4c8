// The login road against the project's scripted local server
// (tools/loginserver/loginserver.py) on 127.0.0.1: from the login request
// through the character list to the map server's accept.
#include <gtest/gtest.h>

#include <fstream>

#include "LocalLoginServer.h"
#include "LoginFixture.h"
#include "TempDir.h"

using namespace logintest;

namespace {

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
  const uint16_t port = testsupport::FreePortTriple();
  ASSERT_NE(port, 0);
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, port, {"--script", script});

  LoginFixture f;
  f.config.settings.port = std::to_string(port);
  f.run.loginWindowShown = true;
  CLoginMode& mode = f.Make(3);
  CClientState& s = f.state;
  s.Login().area = {};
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
  EXPECT_EQ(s.Character().accountId, 2000001u);
  EXPECT_TRUE(s.Login().area.hasWebToken);
  EXPECT_EQ(s.Login().area.webToken[15], 0xFF);

  mode.SendMsg(10003, 0, 0, 0, 0);
  ASSERT_TRUE(RunWhile(f, [&] { return mode.CharCount() == 1 && s.Login().area.characterLimit == 12; }));
  ASSERT_EQ(s.Login().area.blocked.size(), 1u);
  EXPECT_EQ(s.Login().area.blocked[0].date, "2027-01-01");

  f.run.pending[charrec::kSlot] = 0;
  mode.SendMsg(0, 10002, 0, 0, 0);
  ASSERT_TRUE(RunWhile(f, [&] { return f.fakes.shell.modes.nextModeType == 1; }));
  EXPECT_STREQ(f.fakes.shell.modes.nextMapName, "town01.rsw");
  EXPECT_EQ(s.Character().charId, 150001u);
  EXPECT_EQ(s.Map().startX, 100);
  EXPECT_EQ(s.Map().startY, 100);
  ASSERT_FALSE(s.m_nameList.empty());
  EXPECT_EQ(s.m_nameList[0], "Tester");
  s.Login().area = {};
}
