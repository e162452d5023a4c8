#pragma once
// The small flat map "field" (20 x 20 ground, 40 x 40 cells) the composed
// client's map tests enter, written under "data/" of a test folder.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "FakeServer.h"
#include "MapFixture.h"
#include "MessageTexts.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "TempDir.h"

namespace roottest {

inline void WriteFieldMap(testsupport::TempDir& dir) {
  maptest::RswSpec rsw;
  rsw.major = 2;
  rsw.minor = 0;
  rsw.ground = "field.gnd";
  rsw.attr = "field.gat";
  const std::vector<uint8_t> world = maptest::MakeRsw(rsw);
  dir.WriteFile("data/field.rsw", std::string(world.begin(), world.end()));
  const std::vector<uint8_t> gnd = maptest::MakeGnd(worldtest::FlatGround(20, 20));
  const std::vector<uint8_t> gat = worldtest::FlatGat(40, 40);
  dir.WriteFile("data/field.gnd", std::string(gnd.begin(), gnd.end()));
  dir.WriteFile("data/field.gat", std::string(gat.begin(), gat.end()));
}

// The client's game mode made through its mode factory, entered on "field"
// (or the map named) and made the running mode (null when the factory makes
// no game mode). The caller keeps it alive while it runs.
inline std::unique_ptr<CMode> EnterFieldMap(Client& client, const char* map = "field.rsw") {
  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(1, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  if (!game) return nullptr;
  game->OnInit(map);
  shell.modes.currentMode = game;
  shell.modes.modeType = 1;
  return mode;
}

// Connects the game mode's map-server link to a scripted server on
// 127.0.0.1 and lets the server take the connection.
inline ::testing::AssertionResult ConnectMapLink(const GameModeContext& context, testsupport::FakeServer& server) {
  if (!server.IsListening()) return ::testing::AssertionFailure() << server.LastError();
  ServerAddress address;
  address.SetAddress("127.0.0.1");
  address.port = server.Port();
  if (!context.link.Connect(address)) return ::testing::AssertionFailure() << "the map link did not connect";
  if (!server.Accept()) return ::testing::AssertionFailure() << server.LastError();
  return ::testing::AssertionSuccess();
}

// For a scope: the client's own render objects started on the null back end
// of that screen size with their renderer made (the world draws and the mouse
// ray goes through it), taken down at the end.
class ClientNullRenderer {
 public:
  ClientNullRenderer(Client& client, int width, int height) : render_(client.Render()) {
    render_.system.InitNull(width, height);
    render_.MakeRenderer();
  }
  ~ClientNullRenderer() {
    render_.textures.Clear();
    render_.DestroyRenderer();
    render_.system.Shutdown();
    render_.system.Reset();
  }
  ClientNullRenderer(const ClientNullRenderer&) = delete;
  ClientNullRenderer& operator=(const ClientNullRenderer&) = delete;

 private:
  RenderObjects& render_;
};

// A composed client with its own render system on the null back end, run in a
// test folder of its own under a fake clock with message boxes recorded;
// packets go straight to its map handlers.
// The field map's folder holds the map and little else: the art that windows,
// actors and effects ask for is missing, and each missing name's three lines
// in the chat window would crowd out the recent lines these tests read.
inline void KeepMissingArtOutOfTheChat(Client& client) { client.Resources().Errors().SetChatSink(nullptr); }

class FieldClientTest : public ::testing::Test {
 protected:
  FieldClientTest() { KeepMissingArtOutOfTheChat(client); }
  ClientMapHandlers& Handlers() { return *dynamic_cast<ClientMapHandlers*>(&client.GameContext().packets); }
  void Deliver(const std::vector<uint8_t>& packet) { ASSERT_TRUE(Handlers().Handle(packet.data(), packet.size())); }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{&clock_};
  Client client{ClientOptions{.nullRenderBackEnd = true}};
};

// Loads a message table of `size` lines into the composed client: the numbers
// given with their texts, every other line empty.
inline void LoadMessageTexts(Client& client, std::initializer_list<std::pair<size_t, const char*>> texts,
                             size_t size = 4099) {
  testsupport::LoadMessageTexts(client.State().MsgStrings(), texts, size);
}

// A composed client standing on "field": EnterField writes the map, enters it
// as the running game mode and gives the window manager an 800 x 600 screen;
// the tear-down takes the mode off the shell and runs its exit.
class OnFieldMapTest : public FieldClientTest {
 protected:
  void EnterField() {
    WriteFieldMap(dir_);
    mode_ = EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    client.WindowManager().SetScreenSize(800, 600);
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (game_) game_->OnExit();
  }
  // The chat lines said since the mark (a count of the recent lines), with
  // their colours, or their texts alone.
  std::vector<std::pair<std::string, uint32_t>> SaidSince(size_t mark) {
    std::vector<std::pair<std::string, uint32_t>> out;
    const auto& lines = client.WindowManager().RecentChatLines();
    for (size_t n = mark; n < lines.size(); ++n) out.emplace_back(lines[n].text, lines[n].colour);
    return out;
  }
  std::vector<std::string> TextsSince(size_t mark) {
    std::vector<std::string> out;
    for (auto& [text, colour] : SaidSince(mark)) out.push_back(std::move(text));
    return out;
  }

 public:
  // Open to the checks the tables hold.
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

// OnFieldMapTest with the map link connected to a scripted map server: the
// packets the client sends are read from server_.
class OnConnectedFieldMapTest : public OnFieldMapTest {
 protected:
  void EnterConnected() {
    EnterField();
    if (::testing::Test::HasFatalFailure()) return;
    context_.emplace(client.GameContext());
    ASSERT_TRUE(ConnectMapLink(*context_, server_));
  }
  void TearDown() override {
    OnFieldMapTest::TearDown();
    if (context_) context_->link.Disconnect();
  }
  // The next packet of `size` bytes the server reads, or what came within
  // the time.
  testsupport::ByteString Sent(size_t size, int timeoutMs = 2000) { return server_.Read(size, timeoutMs); }

  std::optional<GameModeContext> context_;
  testsupport::FakeServer server_;
};

}  // namespace roottest
