// The move to another map server, against a scripted server on 127.0.0.1:
// the per-server reset, the connect, the map login 0x0436 and the held sends;
// packets of the new server reach the handlers and stamp the receive time; a
// refused connect shows its box and sends no login.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "GameModeFixture.h"
#include "requests/session/SessionRequests.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/router/ConnectionLink.h"
#include "platform/input/EventPump.h"

namespace {

using modetest::GameModeTest;
using testsupport::ByteString;
using testsupport::FakeServer;

class MapServerTest : public GameModeTest {
 protected:
  MapServerChange ChangeTo(uint16_t port) {
    MapServerChange change;
    change.mapName = "second.rsw";
    change.value1 = 7;
    change.value2 = 9;
    change.address = inet_addr("127.0.0.1");
    change.port = port;
    return change;
  }
  // Pumps the connection until the server has count bytes (bounded).
  static ByteString ReadFromClient(ConnectionLink& client, FakeServer& server, size_t count) {
    ByteString got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A short wait when nothing is expected to come.
    const auto limit = count == 1 ? std::chrono::steady_clock::now() + std::chrono::milliseconds(200) : deadline;
    while (got.size() < count && std::chrono::steady_clock::now() < limit) {
      client.Poll();
      ByteString more = server.ReadAvailable();
      got.insert(got.end(), more.begin(), more.end());
    }
    return got;
  }
};

TEST_F(MapServerTest, ANewServerGetsTheMapLoginAndLaterSendsWait) {
  CTovConnection connection;
  ConnectionLink realLink(connection, platform::TerminationFlag());
  FakeServer server;
  ASSERT_TRUE(server.IsListening());
  mode = std::make_unique<CGameMode>(
      fakes.shell.modeContext,
      Wired({WorldContext{&folder.Resources(), &renderer, &services, &builder, ObjectContext{&serials}}, realLink,
             session, windows, packets, &scheduler}),
      camera);
  mode->OnInit("field.rsw");

  mode->ConnectMapServer(ChangeTo(server.Port()));
  ASSERT_TRUE(server.Accept()) << server.LastError();
  const ByteString expected = requests::RequestMapLogin(2000001, 150000, 0xA1B2C3D4u, platform::GetTickMs(), 1);
  clock.Advance(1000);  // the connection sends nothing before its deadline
  EXPECT_TRUE(ReadFromClient(realLink, server, 1).empty());
  clock.Advance(1);
  EXPECT_EQ(ReadFromClient(realLink, server, expected.size()), expected);
  EXPECT_EQ(session.resets, 1);
  EXPECT_EQ(session.map, "second");
  EXPECT_EQ(session.address, "127.0.0.1");
  EXPECT_EQ(mode->leavingMap, 1);
  EXPECT_EQ(mode->connectResult, 1);
  EXPECT_EQ(windows.waitText, "잠시만 기다려 주세요.");
  EXPECT_TRUE(connection.IsHoldingSends());

  // The server's packets reach the handlers and count as received.
  ByteString tick(size_t(connection.GetPacketLength(0x007F)), 0);
  tick[0] = 0x7F;
  ASSERT_TRUE(server.Send(tick));
  clock.Advance(500);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (packets.handled == 0 && std::chrono::steady_clock::now() < deadline) mode->PollNetwork();
  EXPECT_EQ(packets.handled, 1);
  EXPECT_EQ(realLink.LastReceiveTime(), platform::GetTickMs());
  mode->OnExit();
}

TEST_F(MapServerTest, ARefusedConnectShowsItsBoxAndSendsNoLogin) {
  CGameMode& m = Enter();
  link.connectSucceeds = false;
  link.sent.clear();
  m.ConnectMapServer(ChangeTo(1));
  EXPECT_EQ(windows.boxes, std::vector<std::string>{"서버 연결 실패"});
  EXPECT_EQ(link.Count(0x0436), 0u);
  EXPECT_TRUE(windows.waitText.empty());
  EXPECT_EQ(m.connectResult, 0);
  EXPECT_EQ(session.resets, 1);  // the per-server state was reset all the same
}

// The box of a refused connect and the waiting window take their texts from
// the message table (messages 1 and 122); the built-in Korean texts stand in
// only where the table has none.
TEST_F(MapServerTest, TheConnectTextsComeFromTheMessageTable) {
  class Texts : public TextsPort {
   public:
    std::string Msg(int number) override {
      auto it = table.find(number);
      return it == table.end() ? std::string() : it->second;
    }
    bool FilterBadWords(std::string&) override { return false; }
    std::string ItemName(uint32_t, bool) override { return {}; }
    std::string SkillName(int) override { return {}; }
    std::string JobName(int) override { return {}; }
    std::string CCode(uint32_t) override { return {}; }
    std::string DecodeLinkText(std::string_view text) override { return std::string(text); }
    std::string ShowNaviLink(std::string_view text) override { return std::string(text); }
    std::map<int, std::string> table;
  };
  struct Case {
    bool english, connects;
    const char* box;  // "" for none
    const char* wait;
  };
  const Case cases[] = {
      {true, false, "Connection failed", ""},
      {true, true, "", "Please wait"},
      {false, false, "서버 연결 실패", ""},
      {false, true, "", "잠시만 기다려 주세요."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << c.english << ", connects " << c.connects);
    Texts texts;
    if (c.english) texts.table = {{1, "Connection failed"}, {122, "Please wait"}};
    GameModeContext context = Context();
    context.texts = &texts;
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, context, camera);
    mode->OnInit("field.rsw");
    windows.boxes.clear();
    windows.waitText.clear();
    link.connectSucceeds = c.connects;
    mode->ConnectMapServer(ChangeTo(1));
    EXPECT_EQ(windows.boxes, *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    EXPECT_EQ(windows.waitText, c.wait);
    mode->OnExit();
    mode.reset();
  }
}

TEST_F(MapServerTest, DuringAReplayNothingConnectsButTheStateIsReset) {
  session.replay = true;
  CGameMode& m = Enter();
  link.sent.clear();
  m.ConnectMapServer(ChangeTo(1));
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(session.resets, 1);
  EXPECT_FALSE(windows.waitText.empty());
}

}  // namespace
