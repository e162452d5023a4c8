// The game mode's map entry and exit as the rest of the client sees them
// (loading screen, music, name requests, resources), the camera from the
// indoor-map and view-point tables, the repeating sounds the server asks for,
// and the frame steps that run once per frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameModeFixture.h"
#include "GameMsgPlayFixture.h"
#include "3dlib/null/RendererNull.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "mode/router/ConnectionLink.h"
#include "mode/login/LoginMode.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/view/View.h"
#include "fakes/mode/game/commands/SlashCommandPortsFakes.h"
#include "fakes/state/FakeClientState.h"

namespace {

using modetest::GameModeTest;
using modetest::PlayMsgTest;

// A chat-command port whose whisper-block list holds two names.
class GameModeFrameBlockList : public FakeSlashCommandServices {
 public:
  std::vector<std::string> WhisperBlocks() override { return {"Ann", "Bob"}; }
};

// The entry's last steps: the vending-view notice after a change, the
// whisper-block list sent again to a new map server, and the map-change
// variable cleared; none of it on an ordinary entry.
TEST_F(PlayMsgTest, TheEntryTellsTheVendingViewAndSendsTheBlockListAgain) {
  journal.facts.messages[3578] = "vending view %s";
  GameModeFrameBlockList slash;
  GameModeContext context = Context();
  GameModeContext wired = Wired({context.world, journal, session, windows, packets, &scheduler, &journal.Port<WindowsPort>(), &journal.Port<TextsPort>()});
  wired.play = &play;
  wired.slash = &slash;
  for (bool changed : {true, false}) {
    play.vars[6] = changed ? 1 : 0;
    play.vars[11] = changed ? 1 : 0;
    play.vars[20] = 1;
    if (mode) mode->OnExit();
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, wired, camera);
    journal.lines.clear();
    mode->OnInit("field.rsw");
    const std::string text = TakeText();
    const bool told = text.find("chat 1 \"vending view OFF\" colour=0000FF") != std::string::npos;
    EXPECT_EQ(told, changed) << text;
    // 0x00CF: the name in 24 bytes, then 0 (block).
    const bool ann = text.find("send CF 00 41 6E 6E 00") != std::string::npos;
    const bool bob = text.find("send CF 00 42 6F 62 00") != std::string::npos;
    EXPECT_EQ(ann && bob, changed) << text;
    EXPECT_EQ(play.vars[6], 0);
    EXPECT_EQ(play.vars[11], 0);
    EXPECT_EQ(play.vars[20], 0);
  }
}

// Entering a map starts the continuous attack, the saved-chat line count and
// the flood strikes from zero.
TEST_F(PlayMsgTest, TheEntryStartsItsCountersFromZero) {
  if (mode) mode->OnExit();
  mode = std::make_unique<CGameMode>(fakes.shell.modeContext, Context(), camera);
  mode->input.continuousAttack = 7;
  mode->slash.savedLineCount = 3;
  mode->floodStrikeCount = 2;
  mode->OnInit("field.rsw");
  EXPECT_EQ(mode->input.continuousAttack, 0);
  EXPECT_EQ(mode->slash.savedLineCount, 0);
  EXPECT_EQ(mode->floodStrikeCount, 0);
}

TEST_F(GameModeTest, EntryAndExitReachTheClientInTheirOrder) {
  frame.tabsEmpty = true;
  CGameMode& m = Enter("field.rsw");
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"enter", "music field.rsw", "banner"}));
  // The loading screen is set up before the loading window opens and shows 0.
  EXPECT_EQ(windows.loadingScreens, 1);
  ASSERT_FALSE(windows.windowsMade.empty());
  EXPECT_EQ(windows.windowsMade.front(), 7);
  EXPECT_EQ(windows.loadingPercents.front(), 0);
  // Once loaded, the loading window goes with what else does not survive a
  // map change, before the map's windows are made.
  EXPECT_EQ(windows.loadedMapClears, 1);
  // Empty cash-shop tabs are asked for once, with the id alone.
  EXPECT_EQ(link.Count(0x08C9), 1u);
  EXPECT_EQ(link.sent.back(), (std::vector<uint8_t>{0xC9, 0x08}));

  const size_t cached = folder.Resources().GetCachedCount();
  frame.calls.clear();
  m.OnExit();
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"stop samples", "leave"}));
  // The map's world and attribute files leave the cache with the map.
  EXPECT_LE(folder.Resources().GetCachedCount() + 2, cached);
}

TEST_F(GameModeTest, FilledCashShopTabsAreNotAskedFor) {
  Enter();
  EXPECT_EQ(link.Count(0x08C9), 0u);
}

TEST_F(GameModeTest, TheCameraFollowsTheIndoorMapAndViewPointTables) {
  struct Row {
    const char* name;
    bool indoor;
    std::vector<std::string> viewPoint;
    int outdoor, hasRow;
    float rotation, latitude, distance;
  } rows[] = {
      // Outdoors: the remembered outdoor pair (clamped), rotation untouched.
      {"outdoor", false, {}, 1, 0, 0.0f, -65.0f, 400.0f},
      // Indoors: 45 degrees, the indoor pair clamped to range 10 and 300.
      {"indoor", true, {}, 0, 0, 45.0f, -55.0f, 300.0f},
      // A view-point row sets distance, rotation and latitude unclamped, with
      // the fractions dropped.
      {"row", false, {"200", "100", "350.9", "-30", "30", "12.7", "-20", "-70", "-80.5"}, 1, 1, 12.0f, -80.0f, 350.0f},
      // A row also overrides an indoor map's 45 degrees.
      {"indoor row", true, {"0", "0", "250", "0", "0", "-90", "0", "0", "-40"}, 0, 1, -90.0f, -40.0f, 250.0f},
  };
  for (const Row& row : rows) {
    camera.outdoorLatitude = -70.0f, camera.outdoorDistance = 900.0f;
    camera.indoorLatitude = -70.0f, camera.indoorDistance = 900.0f;
    session.indoorMap = row.indoor ? "field.rsw" : "";
    session.cameraRowMap = row.viewPoint.empty() ? "" : "field.rsw";
    session.cameraRow = row.viewPoint;
    CGameMode& m = Enter("field.rsw");
    EXPECT_EQ(m.outdoorCamera, row.outdoor) << row.name;
    EXPECT_EQ(m.hasCameraRow, row.hasRow) << row.name;
    EXPECT_EQ(m.View()->rotation, row.rotation) << row.name;
    EXPECT_EQ(m.View()->targetLatitude, row.latitude) << row.name;
    EXPECT_EQ(m.View()->targetDistance, row.distance) << row.name;
    EXPECT_EQ(camera.latitude, row.latitude) << row.name;
    m.OnExit();
    mode.reset();
  }
  // A row of the wrong length is no row.
  session.cameraRowMap = "field.rsw";
  session.cameraRow = {"1", "2"};
  EXPECT_EQ(Enter("field.rsw").hasCameraRow, 0);
}

TEST_F(GameModeTest, AmbientSoundsRepeatByTheirPeriodFromTheirActor) {
  CGameMode& m = Enter();
  CGameActor* player = m.World()->player;
  ASSERT_NE(player, nullptr);
  auto npc = std::make_unique<CGameActor>(m.World()->ObjectsContext());
  npc->gid = 77;
  npc->pos = player->pos;
  npc->pos.x -= 30.0f;
  npc->pos.z += 10.0f;
  CGameActor* source = m.World()->AddActor(std::move(npc));
  ASSERT_NE(source, nullptr);

  m.AddAmbientSound("bell.wav", 0, 1000);  // plays once at once
  m.AddAmbientSound("drum.wav", 77, 500);
  m.AddAmbientSound("gone.wav", 99, 200);  // its actor is not on the map
  ASSERT_EQ(frame.waves.size(), 3u);
  frame.waves.clear();

  clock.Advance(499);
  m.PlayAmbientSounds();
  EXPECT_TRUE(frame.waves.empty());
  clock.Advance(1);
  m.PlayAmbientSounds();
  ASSERT_EQ(frame.waves.size(), 1u);
  EXPECT_EQ(frame.waves[0].name, "drum.wav");
  EXPECT_FLOAT_EQ(frame.waves[0].dx, 30.0f);  // player minus actor
  EXPECT_FLOAT_EQ(frame.waves[0].dz, -10.0f);
  clock.Advance(500);
  frame.waves.clear();
  m.PlayAmbientSounds();
  ASSERT_EQ(frame.waves.size(), 2u);  // the bell at the player, the drum again
  EXPECT_EQ(frame.waves[0].name, "bell.wav");
  EXPECT_EQ(frame.waves[0].dx, 0.0f);

  // A sound taken off the list is not played again.
  std::erase_if(m.ambientSounds, [](const AmbientSound& sound) { return sound.wave == "drum.wav"; });
  EXPECT_EQ(m.ambientSounds.size(), 2u);
  clock.Advance(10000);
  frame.waves.clear();
  m.PlayAmbientSounds();
  ASSERT_EQ(frame.waves.size(), 1u);
  EXPECT_EQ(frame.waves[0].name, "bell.wav");
}

TEST_F(GameModeTest, EveryFramePumpsNamesAndWorkAndRestartsEndedMusic) {
  CGameMode& m = Enter("field.rsw");
  frame.calls.clear();
  clock.Advance(16);
  m.OnUpdate();
  EXPECT_EQ(frame.nameRequestPasses, 1);
  EXPECT_EQ(frame.lastWorkLimit, 1000);
  EXPECT_EQ(frame.ambiencePasses, 1);
  EXPECT_TRUE(frame.calls.empty());
  frame.musicRestart = true;
  m.OnUpdate();
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"music field.rsw"}));
  m.OnUpdate();
  EXPECT_EQ(frame.calls.size(), 1u);  // the restart was taken once
}

TEST_F(GameModeTest, ARestoredDisplayRedrawsEveryWindowOnce) {
  CGameMode& m = Enter();
  fakes.shell.mainWindow.deviceReset = 1;
  m.OnUpdate();
  m.OnUpdate();
  EXPECT_EQ(windows.invalidations, 1);
  EXPECT_EQ(fakes.shell.mainWindow.deviceReset, 0);
}

// The session reads the login key and the map server from the login's
// hand-over (a server change writes the new server there), and the camera's
// tables from the client state.
TEST(GameModeSession, TheSessionTakesTheLoginHandOverAndTheMapTables) {
  FakeClientState state;
  LoginRunState login;
  login.loginId1 = 0x11223344u;
  login.mapServer.SetAddress("10.0.0.1");
  state.Map().indoorMaps = {"prt_in.rsw"};
  state.Map().viewPointTable = {{"tower.rsw", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}};
  ClientStateSession session(state, login);
  EXPECT_EQ(session.LoginKey(), 0x11223344u);
  ServerAddress next;
  next.SetAddress("10.0.0.2");
  next.port = 5121;
  session.SetServerAddress(next);
  EXPECT_STREQ(login.mapServer.address, "10.0.0.2");
  EXPECT_EQ(login.mapServer.port, 5121);
  EXPECT_TRUE(session.IsIndoorMap("prt_in.rsw"));
  EXPECT_FALSE(session.IsIndoorMap("prontera.rsw"));
  EXPECT_EQ(session.MapCameraRow("tower.rsw").size(), 9u);
  EXPECT_TRUE(session.MapCameraRow("prontera.rsw").empty());
  // A new server starts with both shortcut sets and the map's lists empty.
  state.Skills().shortcutBar[3].kind = 1;
  state.Skills().shortcutBar2[35].kind = 2;
  ITEM_INSTANCE item;
  item.index = 2, item.itemIdText = "501", item.count = 1;
  for (state::ItemListRecord* list : {&state.Items().storage, &state.Shops().myShopItems, &state.Shops().buyingStoreItems})
    list->Append(item);
  session.ResetPerServerState();
  EXPECT_EQ(state.Skills().shortcutBar[3].kind, 0);
  EXPECT_EQ(state.Skills().shortcutBar2[35].kind, 0);
  EXPECT_TRUE(state.Items().storage.Empty());
  EXPECT_TRUE(state.Shops().myShopItems.Empty());
  EXPECT_TRUE(state.Shops().buyingStoreItems.Empty());
}

// A map-server change logs in to the new server with the hand-over's key.
TEST_F(GameModeTest, AServerChangeLogsInWithTheSessionsKey) {
  CGameMode& m = Enter();
  MapServerChange change;
  change.mapName = "other.rsw";
  change.address = 0x0100007F;  // 127.0.0.1 in network order
  change.port = 6000;
  // The name cards go; an upside-down picture runs out soon after.
  m.nameCards.SetName(7, "Gina");
  CRendererNull screen;
  renderer.renderer = &screen;
  screen.Overlays().screenDistortionFrames = 10000;
  screen.Overlays().screenDistortionMode = 2;
  m.ConnectMapServer(change);
  renderer.renderer = nullptr;
  EXPECT_EQ(m.nameCards.Find(7), nullptr);
  EXPECT_EQ(screen.Overlays().screenDistortionFrames, 10001);
  ASSERT_EQ(link.Count(0x0436), 1u);
  const std::vector<uint8_t>& login = link.sent.back();
  ASSERT_EQ(login.size(), 23u);
  EXPECT_EQ(login[10] | login[11] << 8 | login[12] << 16 | uint32_t(login[13]) << 24, 0xA1B2C3D4u);
  EXPECT_EQ(session.address, "127.0.0.1");
}

}  // namespace
