// The composed client's game mode on its map entry: the windows that do not
// survive a map change go before the map loads (and the loading window once
// it has loaded), the camera reads the client
// state's indoor-map and view-point tables, and the session logs in to a new
// map server with the key of the login's hand-over; a steady frame on the
// map touches no file; windows queued for a redraw get it once a second;
// a full screen in the background runs its frames
// without drawing them; the frames ask the map server for the names the
// displays lacked, one a frame; a move to another map server sends its
// enter request a second later, with the id unkeyed by a fresh key stream;
// the options' render system chooses the back end the map's frames are drawn by.
#include <gtest/gtest.h>

#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "3dlib/dx7/RendererDX7.h"
#include "3dlib/dx9/RendererDX9.h"
#include "ScopedEnv.h"
#include "shell/RenderSeam.h"
#include "client/Client.h"
#include "client/ports/ClientManagerChain.h"
#include "FakeServer.h"
#include "FieldMap.h"
#include "SyntheticSprites.h"
#include "TempDir.h"
#include "mode/login/LoginMode.h"
#include "platform/Clock.h"
#include "platform/FileCalls.h"
#include "network/PacketKeyStream.h"
#include "platform/MessageBox.h"
#include "script/PlayerNameDictionary.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/view/View.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

// A loading window that keeps the percentages it is told (window message 17).
class ClientFrameLoadingWnd : public UIWindow {
 public:
  explicit ClientFrameLoadingWnd(std::vector<intptr_t>* told) : told_(told) {}
  intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
    if (message == WindowMsg::ProgressText) told_->push_back(a1);
    return 0;
  }

 private:
  std::vector<intptr_t>* told_;
};

// The entry's loading screen tells the loading window (7) its percentage
// through the window manager (the map loader's later steps take the same way);
// once the map has loaded the window goes (no bar stays over the map) and the
// map's own windows are there.
TEST(ClientGameFrame, TheLoadingWindowIsToldTheMapsPercentagesAndGoesOnceLoaded) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  roottest::WriteFieldMap(dir);
  std::vector<intptr_t> told;
  client.WindowManager().Registry().RegisterClass(
      "UILoadingWnd", [&told](int) -> UIWindow* { return new ClientFrameLoadingWnd(&told); });
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front(), 0);
  EXPECT_EQ(client.WindowManager().GetWindow(7), nullptr);
  EXPECT_NE(client.WindowManager().GetWindow(0), nullptr);
  game->OnExit();
  client.GetShell().modes.currentMode = nullptr;
}

TEST(ClientGameFrame, MapEntryClearsTheWindowsAndReadsTheCameraTables) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  roottest::WriteFieldMap(dir);
  CClientState& state = client.State();
  state.Map().indoorMaps = {"field.rsw"};
  state.Map().viewPointTable = {{"field.rsw", {"230", "100", "260", "-40", "40", "30", "-30", "-60", "-50"}}};

  // A notice window open before the map changes.
  UIWindowMgr& windows = client.WindowManager();
  ASSERT_NE(windows.MakeWindow(93), nullptr);
  client.Login().loginId1 = 0x55667788u;
  state.Character().accountId = 2000007;
  state.SetCharName("Hero");

  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(windows.GetWindow(93), nullptr);
  EXPECT_EQ(game->outdoorCamera, 0);
  EXPECT_EQ(game->hasCameraRow, 1);
  EXPECT_EQ(game->View()->targetDistance, 260.0f);
  EXPECT_EQ(game->View()->rotation, 30.0f);
  EXPECT_EQ(game->View()->targetLatitude, -50.0f);
  EXPECT_EQ(client.GameContext().session.LoginKey(), 0x55667788u);
  // The player's own name card.
  EXPECT_EQ(game->nameCards.FindByName("Hero"), std::optional<uint32_t>(2000007u));

  game->OnExit();
  state.Map().indoorMaps.clear();
  state.Map().viewPointTable.clear();
  client.GetShell().modes.currentMode = nullptr;
}

// The map's flag byte (world files of version 2.2 on) reaches the renderer on
// map entry and chooses its two-pass drawing of the sprites; older files have
// no such byte and draw in one pass.
TEST(ClientGameFrame, TheMapsFlagChoosesTheRenderersTwoPassSprites) {
  struct Case {
    uint8_t minor, flag, twoPass;
  };
  for (const Case c : {Case{0, 1, 0}, Case{2, 1, 1}, Case{2, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "2." << int(c.minor) << " flag " << int(c.flag));
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDir cwd{dir.Path()};
    platform::RecordingMessageBoxSink boxes;
    Client client(kOnTheNullBackEnd);
    roottest::ClientNullRenderer null(client, 640, 480);
    roottest::WriteFieldMap(dir);
    maptest::RswSpec rsw;
    rsw.major = 2, rsw.minor = c.minor, rsw.rendererFlag = c.flag;
    rsw.ground = "field.gnd", rsw.attr = "field.gat";
    const std::vector<uint8_t> world = maptest::MakeRsw(rsw);
    dir.WriteFile("data/field.rsw", std::string(world.begin(), world.end()));
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    auto* game = dynamic_cast<CGameMode*>(mode.get());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->World(), nullptr);
    ASSERT_NE(client.Render().Renderer(), nullptr);
    EXPECT_EQ(client.Render().Renderer()->TwoPass(), c.twoPass);
    game->OnExit();
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
  }
}

// Standing on the map with the status windows open and the art of the game
// folder mostly missing (as in a small folder): once the frames have asked
// for every name (the water's animation runs through its pictures once), the
// frames that follow make no call to the file system on the main thread,
// neither for the pictures found nor for those missing. The frames run on a
// test clock, 16 ms apart, so that the same names come round whatever the
// machine's load.
TEST(ClientGameFrame, ASteadyFrameTouchesNoFile) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
  Client client(kOnTheNullBackEnd);
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir);
  // The cursor and the shadow, which the frame draws.
  worldtest::WriteWalkerSprite(dir, "cursors", 200, 200, 200);
  worldtest::WriteShadowSprite(dir);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  for (int frame = 0; frame < 300; ++frame) {
    clock.Advance(16);
    game->OnUpdate();
  }
  const uint64_t before = platform::FileSystemCallCount();
  for (int frame = 0; frame < 30; ++frame) {
    clock.Advance(16);
    game->OnUpdate();
  }
  EXPECT_EQ(platform::FileSystemCallCount() - before, 0u);

  game->OnExit();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

// A window counts its invalidations.
class ClientFrameCountingWnd : public UIWindow {
 public:
  void Invalidate() override {
    ++invalidated;
    UIWindow::Invalidate();
  }
  int invalidated = 0;
};

// A window that drew a text not known yet (an item's maker before its name
// came) asks the manager to redraw it later: the game mode's input step hands
// the queued windows their redraw once a second, each once.
TEST(ClientGameFrame, WindowsQueuedForARedrawAreInvalidatedOnceASecond) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
  Client client(kOnTheNullBackEnd);
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ClientFrameCountingWnd window;
  auto frames = [&](int ms) {
    for (int spent = 0; spent < ms; spent += 16) {
      clock.Advance(16);
      game->OnUpdate();
    }
  };
  frames(1100);  // past the first refresh
  client.WindowManager().QueueInvalidate(&window);
  client.WindowManager().QueueInvalidate(&window);  // queued once
  frames(1100);
  EXPECT_EQ(window.invalidated, 1);
  frames(2200);  // the list was emptied
  EXPECT_EQ(window.invalidated, 1);

  game->OnExit();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

// The null back end told to stand for a full screen: while the program is in
// the background the game mode's frames run (the clock's logic steps, the
// windows) and draw nothing, not even a scene; back in front, every frame is
// drawn and counted again.
TEST(ClientGameFrame, AFullScreenInTheBackgroundDrawsNoFrame) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
  Client client(kOnTheNullBackEnd);
  roottest::ClientNullRenderer null(client, 640, 480);
  auto* system = dynamic_cast<CRenderSystemNull*>(client.Render().system.Backend());
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(client.Render().system.IsFullScreen());
  system->SetFullScreen(true);
  EXPECT_TRUE(client.Render().system.IsFullScreen());
  roottest::WriteFieldMap(dir);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  auto* renderer = dynamic_cast<CRendererNull*>(client.Render().Renderer());
  ASSERT_NE(renderer, nullptr);
  CMainWindow& window = client.GetShell().mainWindow;

  window.appActive = 0;
  const NullRenderCounts before = renderer->Counts();
  for (int frame = 0; frame < 5; ++frame) {
    clock.Advance(40);
    game->OnUpdate();
  }
  EXPECT_EQ(renderer->Counts().scenes, before.scenes);
  EXPECT_EQ(renderer->Counts().frames, before.frames);
  EXPECT_EQ(renderer->Counts().draws, before.draws);
  EXPECT_TRUE(game->loopFlag);

  window.appActive = 1;
  for (int frame = 0; frame < 3; ++frame) {
    clock.Advance(40);
    game->OnUpdate();
  }
  EXPECT_EQ(renderer->Counts().frames, before.frames + 3);
  EXPECT_GT(renderer->Counts().draws, before.draws);

  game->OnExit();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

// The run's player-name dictionary in the game mode: the map entry stores the
// player's own name, and each frame of the mode sends the map server at most
// one name request (0x0369 and the character id) for a name a display asked
// for and the dictionary lacked; an id asked for twice goes out once, and a
// name that arrived before its turn is not asked for.
TEST(ClientGameFrame, EachFrameAsksTheMapServerForOneMissingName) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
  Client client(kOnTheNullBackEnd);
  roottest::WriteFieldMap(dir);
  ClientManagerChain& managers = client.Managers();
  if (!managers.NameDictionary()) {
    ASSERT_TRUE(managers.CreateManager(Manager::PlayerNameDictionary));
  }
  CPlayerNameDictionary& names = *managers.NameDictionary();
  client.State().Character().charId = 150001;
  client.State().SetCharName("Hero");

  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(names.HasName(150001));
  EXPECT_EQ(names.GetName(150001), "Hero");
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));

  // What the displays ask for before the next frame.
  const std::string placeholder = names.GetName(7001);
  EXPECT_FALSE(placeholder.empty());
  EXPECT_FALSE(names.HasName(7001));
  names.GetName(7002);
  names.GetName(7001);
  names.GetName(7003);
  names.SetName(7003, "Mira");
  EXPECT_EQ(names.PendingCount(), 3u);

  const struct {
    const char* what;
    testsupport::ByteString request;  // empty: nothing goes out
  } frames[] = {
      {"the first id asked for", testsupport::HexBytes("69 03 59 1B 00 00")},
      {"the second id; the first is not asked again", testsupport::HexBytes("69 03 5A 1B 00 00")},
      {"the third id's name arrived meanwhile", {}},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.what);
    clock.Advance(16);
    game->OnUpdate();
    if (!f.request.empty()) {
      EXPECT_TRUE(server.Expect(f.request)) << server.LastError();
    } else {
      EXPECT_TRUE(server.Read(1, 200).empty());
    }
  }
  EXPECT_EQ(names.PendingCount(), 0u);
  EXPECT_EQ(names.InFlightCount(), 2u);
  EXPECT_EQ(names.GetName(7001), placeholder);

  game->OnExit();
  client.GameContext().link.Disconnect();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

// The game mode's move to another map server in the composed client: the run's
// key stream (seeded here as a server agreement would) starts afresh at the
// connect, so the enter request 0x0436 leaves with its id as it is; it leaves
// no earlier than a second after the connect, and what is sent after it is
// held back until the server accepts.
TEST(ClientGameFrame, AMoveToAnotherMapServerSendsItsEnterRequestUnkeyedASecondLater) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
  Client client(kOnTheNullBackEnd);
  roottest::WriteFieldMap(dir);
  ClientManagerChain& managers = client.Managers();
  if (!managers.PacketKeys()) {
    ASSERT_TRUE(managers.CreateManager(Manager::ReassemblyPacketMgr));
  }
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  managers.PacketKeys()->Seed(0x12345678u, 1, 0x10000u);

  testsupport::FakeServer server;
  ASSERT_TRUE(server.IsListening()) << server.LastError();
  MapServerChange change;
  change.mapName = "field.rsw";
  change.address = 0x0100007Fu;  // 127.0.0.1, first number first
  change.port = server.Port();
  game->ConnectMapServer(change);
  ASSERT_TRUE(server.Accept()) << server.LastError();
  GameModeContext context = client.GameContext();
  auto sent = [&](size_t count, int waitMs) {
    testsupport::ByteString got;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (got.size() < count && std::chrono::steady_clock::now() < limit) {
      context.link.Poll();
      const testsupport::ByteString more = server.ReadAvailable();
      got.insert(got.end(), more.begin(), more.end());
    }
    return got;
  };
  clock.Advance(999);
  EXPECT_TRUE(sent(1, 200).empty()) << "nothing leaves within the second";
  clock.Advance(2);
  const testsupport::ByteString enter = sent(23, 5000);
  ASSERT_EQ(enter.size(), 23u);
  EXPECT_EQ(enter[0], 0x36);
  EXPECT_EQ(enter[1], 0x04);
  uint8_t tick[2] = {0x7D, 0x00};
  context.link.Send(tick, sizeof tick);
  EXPECT_TRUE(sent(1, 200).empty()) << "held until the server accepts";

  game->OnExit();
  context.link.Disconnect();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  managers.DestroyManager(Manager::ReassemblyPacketMgr);
}

// The composed client on its real render system (OpenGL on Mesa, SDL's
// offscreen driver), as start-up makes it: the options' render-system kind
// chooses the back end the main window's device is made with, and the game
// mode's frames on the map are drawn by that back end's renderer.
TEST(ClientGameFrame, TheOptionsRenderSystemDrawsTheMapsFrames) {
  struct Case {
    int kind;
    const char* name;
    bool direct3D9;
  };
  for (const Case c : {Case{0, "DirectX 7", false}, Case{2, "DirectX 9", true}}) {
    SCOPED_TRACE(c.name);
    testsupport::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    testsupport::ScopedEnv render("TIRNAVEL_RENDER", nullptr);
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDir cwd{dir.Path()};
    platform::RecordingMessageBoxSink boxes;
    platform::FakeClock clock;
    platform::ScopedClock scoped{&clock};
    Client client(ClientOptions{});
    roottest::WriteFieldMap(dir);
    CMainWindow& window = client.GetShell().mainWindow;
    ASSERT_TRUE(window.Create(1));
    RenderSeam& seam = client.Environment().render;
    client.Render().display.renderSystem = c.kind;
    ASSERT_GE(seam.Init(seam.ConfiguredKind(), window.Window()->NativeHandle()), 0);
    EXPECT_EQ(client.Render().system.GetKindName(), c.name);
    ASSERT_TRUE(seam.CreateRenderer());
    CRenderer* renderer = client.Render().Renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(dynamic_cast<CRendererDX9*>(renderer) != nullptr, c.direct3D9);
    EXPECT_EQ(dynamic_cast<CRendererDX7*>(renderer) != nullptr, !c.direct3D9);

    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    auto* game = dynamic_cast<CGameMode*>(mode.get());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->World(), nullptr);
    const int32_t before = renderer->FrameCount();
    for (int frame = 0; frame < 3; ++frame) {
      clock.Advance(40);
      game->OnUpdate();
    }
    EXPECT_EQ(renderer->FrameCount(), before + 3);

    game->OnExit();
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    seam.ReleaseAllTextures();
    seam.DestroyRenderer();
    seam.Shutdown();
    window.Destroy();
  }
}

}  // namespace
