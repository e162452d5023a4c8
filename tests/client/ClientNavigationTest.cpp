// The navigation service in the composed client: the server's request
// (0x08E2) and the chat command reach the manager, which answers from the
// running game mode, the player's cell and the entered map's cells; the
// private airship window reads the run's private airship table; a replay
// takes and gives back the manager's guidance, and a played navigation start
// or map search does again what the player did; the icon set is kept in the
// program's registry; the navigation window's lists scroll with their own
// bars.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <vector>

#include "FieldMap.h"
#include "NaviFixture.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "client/navigation/ClientNavigationWindows.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "navigation/UINavigationV4Wnd.h"
#include "replay/ReplayMgr.h"
#include "script/LuaBridge.h"
#include "shell/ReplayState.h"
#include "resource/UIResourceMgr.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/RegistryKey.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextViewer.h"
#include "ui/navigation/UIListBox_NaviSearch.h"
#include "ui/navigation/UINavigationHelpWnd.h"
#include "ui/navigation/UINavigationroadiconWnd.h"
#include "ui/navigation/UIPrivateAirplaneWnd.h"
#include "ui/replay/ReplayPlayback.h"
#include "world/actors/Player.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

class ClientNavigationTest : public roottest::FieldClientTest {
 protected:
  std::vector<uint8_t> Request(int kind, const std::string& name, int x, int y) {
    std::vector<uint8_t> p = {0xE2, 0x08, uint8_t(kind), 0, 0};
    std::string field = name;
    field.resize(16, '\0');
    p.insert(p.end(), field.begin(), field.end());
    for (int v : {x, y, 0}) p.push_back(uint8_t(v)), p.push_back(uint8_t(v >> 8));
    return p;
  }
  // 0x0087: the player walks from one cell to another (packed cells, sub-cell 8, 8).
  static std::vector<uint8_t> PlayerWalk(int sx, int sy, int dx, int dy) {
    return {0x87, 0x00, 0, 0, 0, 0, uint8_t(sx >> 2), uint8_t((sx & 3) << 6 | sy >> 4), uint8_t((sy & 15) << 4 | dx >> 6),
            uint8_t((dx & 63) << 2 | dy >> 8), uint8_t(dy), 0x88};
  }
};

TEST_F(ClientNavigationTest, RequestsGuideOverTheEnteredMapsCells) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  ClientNavigation* navigation = Handlers().Adapter<ClientNavigation>();
  ASSERT_NE(navigation, nullptr);
  CNaviMgr& mgr = navigation->Manager();
  // The navigation data of the field map (the scripts of the sample data have none).
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  EXPECT_EQ(navigation->CurrentMapName(), "field");
  int32_t px = -1, py = -1;
  ASSERT_TRUE(navigation->PlayerCell(px, py));

  const int tx = px < 20 ? px + 10 : px - 10;
  Deliver(Request(0, "field", tx, py));
  EXPECT_EQ(mgr.GetState(), 2);
  EXPECT_TRUE(mgr.IsFinalApproach());
  ASSERT_FALSE(mgr.WalkPath().empty());
  EXPECT_EQ(mgr.WalkPath().back().x, tx);
  EXPECT_EQ(mgr.GetDestinationText(), ">.field " + std::to_string(tx) + " " + std::to_string(py));

  // The player setting off for a cell 6 cells short goes on being guided; for
  // one within 5 cells of the destination the guidance ends there.
  const int step = tx > px ? -1 : 1;
  Deliver(PlayerWalk(px, py, tx + 6 * step, py));
  EXPECT_EQ(mgr.GetState(), 2);
  Deliver(PlayerWalk(px, py, tx + 5 * step, py));
  EXPECT_EQ(mgr.GetState(), 1) << "arrived";
  EXPECT_FALSE(mgr.IsFinalApproach());

  // The chat command's request of a map the data does not know changes nothing.
  mgr.ResetRoute(true);
  client.GameContext().slash->StartNavigation("nowhere", 0, 5, 1, 10, 10, 1002);
  EXPECT_EQ(mgr.GetState(), 0);
  client.GameContext().slash->StartNavigation("field", 0, 5, 1, tx, py, 1002);
  EXPECT_EQ(mgr.GetState(), 2);
  // A map link in a text, and a search link, go to the same service.
  mgr.ResetRoute(true);
  ASSERT_NE(client.WindowManager().linkActions, nullptr);
  client.WindowManager().linkActions->startNavigation("field", 0, 5, true, tx, py, 1002);
  EXPECT_EQ(mgr.GetState(), 2);
  client.WindowManager().linkActions->setSearchTarget("field", 0, 1);
  EXPECT_EQ(mgr.GetResultCount(), 1);
}

// While a replay is recorded, a navigation request (event 910) and a map
// link (event 912) go into it; without a recording nothing is written.
TEST_F(ClientNavigationTest, RequestsAndMapLinksGoIntoARecording) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  ClientNavigation* navigation = Handlers().Adapter<ClientNavigation>();
  ASSERT_NE(navigation, nullptr);
  CNaviMgr& mgr = navigation->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  int32_t px = -1, py = -1;
  ASSERT_TRUE(navigation->PlayerCell(px, py));
  const int tx = px < 20 ? px + 10 : px - 10;
  replay::ReplayMgr& replay = client.Replay().Mgr();
  ASSERT_TRUE(replay.OpenForWriting(dir_.Join("navigation.trf")));
  for (bool recording : {false, true}) {
    ASSERT_TRUE(replay.SetState(recording ? replay::kRecording : replay::kIdle));
    const int before = replay.RecordCounter();
    mgr.ResetRoute(true);
    client.GameContext().slash->StartNavigation("field", 0, 5, 1, tx, py, 1002);
    EXPECT_EQ(mgr.GetState(), 2);
    EXPECT_EQ(replay.RecordCounter(), before + (recording ? 1 : 0)) << recording;
    mgr.ShowMapLink("field", tx, py);
    EXPECT_EQ(replay.RecordCounter(), before + (recording ? 2 : 0)) << recording;
  }
  replay.SetState(replay::kIdle);
  replay.CloseFile();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

TEST_F(ClientNavigationTest, AShownGuidanceOpensTheNavigationWindowAndARestartEndsIt) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  int32_t px = -1, py = -1;
  ASSERT_TRUE(Handlers().Adapter<ClientNavigation>()->PlayerCell(px, py));
  client.GameContext().slash->StartNavigation("field", 0, 5, 0, px < 20 ? px + 10 : px - 10, py, 1002);
  ASSERT_EQ(mgr.GetState(), 2);
  auto* window = dynamic_cast<UINavigationV4Wnd*>(client.WindowManager().GetWindow(WindowId::Navigation));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(mgr.windowPage, 1);
  EXPECT_EQ(window->GetWidth(), 272);

  // The server's restart answer (0x00B3, staying in the game) ends the guidance and its search.
  Deliver({0xB3, 0x00, 0x00});
  EXPECT_EQ(mgr.GetState(), 0);
  EXPECT_EQ(mgr.GetRouteLinkCount(), 0);
  EXPECT_EQ(mgr.GetResultCount(), 0);
  EXPECT_EQ(mgr.windowPage, 0);
  EXPECT_FALSE(mgr.DestinationMarker());
}

// The NPC figure's layers from the appearance values: a player job is
// dressed from the path builders, with the body palette on the body and the
// hair palette (after the head style's correction) on the head; job 0 has no
// layers (the window shows the NPC's own sprite).
TEST_F(ClientNavigationTest, TheNpcFigureIsDressedInItsPalettesOrIsItsJobsOwnSprite) {
  ClientNavigation* navigation = Handlers().Adapter<ClientNavigation>();
  ASSERT_NE(navigation, nullptr);
  CClientState& state = client.State();
  // The start-up makes the path builders; the test client makes them here.
  if (!state.PathBuilder()) {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::UIResourceMgr));
  }
  CUIResourceMgr* paths = state.PathBuilder();
  ASSERT_NE(paths, nullptr);

  // Job 4 (a merchant), male, cloth 2, hair 5 in colour 3, an upper headgear.
  std::vector<NaviFigureLayer> layers = navigation->NpcFigureLayers({4, 1, 2, 5, 3, 0, 17, 0, 0});
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_TRUE(layers[0].body);
  EXPECT_EQ(layers[0].spr, paths->GetBodyPath(CUIResourceMgr::kSpr, 4, 1, 0, 0));
  EXPECT_EQ(layers[0].palette, paths->GetBodyPalettePath(4, 1, 2, 0, 0));
  int style = 5;
  EXPECT_EQ(layers[1].spr, paths->GetHeadPath(CUIResourceMgr::kSpr, 4, 1, style));
  EXPECT_TRUE(layers[1].anchored);
  EXPECT_EQ(layers[1].palette, paths->GetHeadPalettePath(style, 4, 1, 3));
  EXPECT_EQ(layers[2].spr, paths->GetAccessoryPath(CUIResourceMgr::kSpr, 4, 1, 17));
  EXPECT_TRUE(layers[2].palette.empty());
  // Palettes 0: the sprites' own colours.
  layers = navigation->NpcFigureLayers({4, 1, 0, 5, 0, 0, 0, 0, 0});
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_TRUE(layers[0].palette.empty());
  EXPECT_TRUE(layers[1].palette.empty());

  EXPECT_TRUE(navigation->NpcFigureLayers({0, 1, 2, 5, 3, 0, 0, 0, 0}).empty());
}

TEST(ClientPassTimeTest, TheTimeLeftIsHoursMinutesSeconds) {
  const struct {
    uint32_t end, now;
    const char* text;
  } cases[] = {{3'723'000, 0, "1:2:3"},        {999, 0, "0:0:0"},
               {0, 5000, "0:0:0"},             {100'000'000, 0, "27:46:40"},
               {500, 0xFFFFFFFFu - 9499, "0:0:10"}};  // across the clock's wrap
  for (const auto& c : cases) EXPECT_EQ(PassTimeOf(c.end, c.now), c.text) << c.end << " " << c.now;
}

TEST_F(ClientNavigationTest, PrivateAirshipWindowReadsTheRunsAirshipTable) {
  roottest::WriteFieldMap(dir_);
  std::filesystem::create_directories(dir_.Path() + "/System");
  std::ofstream(dir_.Path() + "/System/PrivateAirplane_Vykmor.lub") << R"(function main()
  InsertStartableMap("field")
  InsertEndableMap("geffen")
  InsertNeedItem(6909, "Ticket")
  InsertNeedItem(6908, "Coin")
  InsertFreepassNeedItemAndDurationTime(6910, "Pass", 1, 86400)
  return true, "good"
end
)";
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  contents->Destroy(state::StateManager::PrivateAirplane);
  ASSERT_TRUE(contents->Create(state::StateManager::PrivateAirplane));
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  mgr.AddMap(std::make_unique<CNavi_Map>(1, "geffen", "Geffen", 40, 40, 5001));
  mgr.AddMap(std::make_unique<CNavi_Map>(2, "izlude", "Izlude", 40, 40, 5001));

  // From the field (a start map) to each map: only the table's end map flies.
  const struct {
    const char* target;
    bool flies;
  } cases[] = {{"geffen", true}, {"izlude", false}, {"field", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    ASSERT_TRUE(mgr.ShowMapLink(c.target, 1000, 0));
    auto* w = dynamic_cast<UIPrivateAirplaneWnd*>(client.WindowManager().MakeWindow(UIPrivateAirplaneWnd::kWindowId));
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::Recheck, UIPrivateAirplaneWnd::kRecheck);
    // The paying items in id order, then the free pass.
    ASSERT_EQ(w->PaymentButtons().size(), 3u);
    std::vector<int32_t> items;
    for (UIBmpTextButton2* b : w->PaymentButtons()) {
      items.push_back(int32_t(b->value));
      EXPECT_EQ(b->IsDisabled(), !c.flies);
    }
    EXPECT_EQ(items, (std::vector<int32_t>{6908, 6909, 6910}));
    client.WindowManager().RemoveAllWindows();
  }

  // A dead player flies nowhere, even to the table's end map.
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_TRUE(game && game->World() && game->World()->player);
  game->World()->player->state = 3;
  ASSERT_TRUE(mgr.ShowMapLink("geffen", 1000, 0));
  auto* w = dynamic_cast<UIPrivateAirplaneWnd*>(client.WindowManager().MakeWindow(UIPrivateAirplaneWnd::kWindowId));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Recheck, UIPrivateAirplaneWnd::kRecheck);
  for (UIBmpTextButton2* b : w->PaymentButtons()) EXPECT_TRUE(b->IsDisabled());
}

// A walk by mouse switches the navigation window to its compact view when
// the player has checked its compact-view box and it shows its full view: the
// window manager presses the window's minimise (a recording keeps the press).
// An unchecked box leaves the window as it is, and so does a window already
// compact (no second press).
TEST_F(ClientNavigationTest, AWalkByMouseCompactsTheWindowWhenItsBoxIsChecked) {
  roottest::WriteFieldMap(dir_);
  roottest::ClientNullRenderer null(client, 640, 480);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_TRUE(game && game->World() && game->World()->player);
  game->View()->Process();  // the eye for the mouse ray
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(640, 480);
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  auto* navigation = dynamic_cast<UINavigationV4Wnd*>(windows.MakeWindow(WindowId::Navigation));
  ASSERT_NE(navigation, nullptr);
  navigation->Move(0, 0);
  ASSERT_NE(navigation->CompactCheck(), nullptr);

  CMouse& mouse = client.GetShell().modeContext.mouse;
  const auto click = [&](int x, int y) {
    mouse.curX = x, mouse.curY = y;
    mouse.curLeft = 1;
    game->ProcessInput();
    mouse.curLeft = 0;
    game->ProcessInput();
    clock_.Advance(1000);
  };
  // The screen point of a cell two cells east of the player, clear of the window.
  float wx = 0, wz = 0, sx = 0, sy = 0, rhw = 0;
  game->World()->CellToWorld(game->World()->player->cellX + 2, game->World()->player->cellY, wx, wz);
  client.Render().Renderer()->ProjectPoint(C3dVector(wx, 0.0f, wz), game->View()->view, &sx, &sy, &rhw);
  const int groundX = static_cast<int>(sx), groundY = static_cast<int>(sy);
  ASSERT_GT(groundX, UINavigationV4Wnd::kFullWidth);

  replay::ReplayMgr& replay = client.Replay().Mgr();
  ASSERT_TRUE(replay.OpenForWriting(dir_.Join("walk.trf")));
  const struct {
    const char* what;
    bool checked, compactBefore, compactAfter;
  } cases[] = {
      {"an unchecked box", false, false, false},
      {"a checked box", true, false, true},
      {"a checked box, the window compact already", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    navigation->SendMsg(nullptr, WindowMsg::Command,
                        c.compactBefore ? UINavigationV4Wnd::kMinimise : UINavigationV4Wnd::kMaximise);
    ASSERT_EQ(mgr.compactWindow, c.compactBefore);
    if (!c.compactBefore && (navigation->CompactCheck()->GetState() != 0) != c.checked) {
      // The player clicks the box on the window (the compact view hides it).
      int ax = 0, ay = 0;
      navigation->CompactCheck()->GetAbsolutePos(&ax, &ay);
      click(ax + 2, ay + 2);
    }
    ASSERT_EQ(navigation->CompactCheck()->GetState() != 0, c.checked);
    ASSERT_EQ(navigation->IsAutoCompact(), c.checked);

    ASSERT_TRUE(replay.SetState(replay::kRecording));
    const int recorded = replay.RecordCounter();
    click(groundX, groundY);
    ASSERT_TRUE(replay.SetState(replay::kIdle));
    EXPECT_EQ(game->input.lastClickTime, platform::GetTickMs() - 1000) << "the ground click walked";
    EXPECT_EQ(mgr.compactWindow, c.compactAfter);
    EXPECT_EQ(navigation->GetWidth(), c.compactAfter ? UINavigationV4Wnd::kCompactWidth : UINavigationV4Wnd::kFullWidth);
    EXPECT_EQ(navigation->GetTargetAlpha(), c.compactAfter ? 170u : 255u);
    EXPECT_EQ(replay.RecordCounter() - recorded, c.compactAfter && !c.compactBefore ? 1 : 0);
  }
  replay.CloseFile();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

// The window takes its edition from the interface option when it is made:
// the new interface's labels, or the older ones.
TEST_F(ClientNavigationTest, TheWindowsEditionIsTheInterfaceOption) {
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    int32_t option;
    const char* compact;  // the compact-view box's label
    const char* route;    // the route-option box's label
  };
  for (const Case& k : {Case{1, "간편 UI로 자동 변경", "최적 경로"}, Case{0, "Minimize", "service"}}) {
    SCOPED_TRACE(k.option);
    client.State().Options().saved.newUiDakk = k.option;
    auto* navigation = dynamic_cast<UINavigationV4Wnd*>(windows.MakeWindow(WindowId::Navigation));
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(navigation->CompactCheck(), nullptr);
    EXPECT_EQ(navigation->CompactCheck()->label, k.compact);
    int routeBoxes = 0;
    for (UIWindow* child : navigation->GetChildren()) {
      if (child->GetId() != UINavigationV4Wnd::kRouteOption) continue;
      auto* box = dynamic_cast<UICheckBox*>(child);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->label, k.route);
      ++routeBoxes;
    }
    EXPECT_EQ(routeBoxes, 1);
    windows.DeleteWindow(WindowId::Navigation);
    windows.OnProcess();
  }
}

}  // namespace

// The icon set the player chose is kept in the program's registry: read at
// start-up (a number no icon set has keeps the default), written at the end.
TEST_F(ClientNavigationTest, TheIconSetLivesInTheProgramsRegistry) {
  ShellEnvironment& env = client.Environment();
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  const std::string keyPath = ProgramRegistryKey() + "\\Navigation";
  auto store = [&](uint32_t value) {
    CRegistryKey key(env.settings);
    ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, keyPath));
    ASSERT_TRUE(key.SetValue("ViewIcon", REG_DWORD, &value, 4));
  };
  store(3);
  env.navigation.ReadNaviSettings();
  EXPECT_EQ(mgr.iconSet, 3);
  store(77);
  env.navigation.ReadNaviSettings();
  EXPECT_EQ(mgr.iconSet, 3);

  mgr.iconSet = 5;
  env.navigation.WriteNaviSettings();
  CRegistryKey key(env.settings);
  uint32_t value = 0;
  ASSERT_TRUE(key.Open(RegistryRoot::LocalMachine, keyPath));
  ASSERT_TRUE(key.QueryValue("ViewIcon", REG_DWORD, &value, 4));
  EXPECT_EQ(value, 5u);
}

// A navigation start and a map search, as the navigation service records
// them, played back in the composed client guide the player and
// select the cell again with the recorded values (the windows' playback of the
// replay's event records); a record cut by one byte changes nothing.
TEST_F(ClientNavigationTest, PlayedNavigationStartsAndMapSearchesDoWhatThePlayerDid) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ClientNavigation* navigation = Handlers().Adapter<ClientNavigation>();
  ASSERT_NE(navigation, nullptr);
  CNaviMgr& mgr = navigation->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  int32_t px = -1, py = -1;
  ASSERT_TRUE(navigation->PlayerCell(px, py));
  const int tx = px < 20 ? px + 10 : px - 10;

  TestNaviHost recordingHost;
  recordingHost.recording = true;
  recordingHost.currentMap = "field";
  recordingHost.px = px, recordingHost.py = py;
  CNaviMgr recorder{&recordingHost};
  AddTestMap(recorder, "field", "Field", 40);
  ASSERT_TRUE(recorder.StartNavigation({"field", kNaviEntryCell, 4, 1, tx, py, 1002}));
  ASSERT_TRUE(recorder.ShowMapLink("field", tx, py + 1));
  ASSERT_EQ(recordingHost.events.size(), 2u);
  const std::vector<uint8_t>& start = recordingHost.events[0];
  const std::vector<uint8_t>& search = recordingHost.events[1];

  const struct {
    const char* what;
    std::vector<uint8_t> record;
    std::function<void()> check;
  } cases[] = {
      {"a navigation start", start,
       [&] {
         EXPECT_EQ(mgr.GetState(), 2);
         EXPECT_EQ(mgr.GetDestinationText(), ">.field " + std::to_string(tx) + " " + std::to_string(py));
         EXPECT_TRUE(!mgr.optionA && !mgr.optionB && mgr.optionC) << "options 4";
         EXPECT_TRUE(mgr.windowHidden) << "quiet";
       }},
      {"a map search", search,
       [&] {
         EXPECT_EQ(mgr.GetState(), 1);
         EXPECT_EQ(mgr.GetSelected().kind, kNaviEntryCell);
         EXPECT_EQ(std::pair(mgr.GetSelected().x, mgr.GetSelected().y), std::pair(tx, py + 1));
       }},
      {"a navigation start one byte short", std::vector<uint8_t>(start.begin(), start.end() - 1),
       [&] {
         EXPECT_EQ(mgr.GetState(), 0);
         EXPECT_EQ(mgr.GetSelected().kind, kNaviEntryEmpty);
       }},
      {"a map search one byte short", std::vector<uint8_t>(search.begin(), search.end() - 1),
       [&] { EXPECT_EQ(mgr.GetSelected().kind, kNaviEntryEmpty); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mgr.ResetRoute(true);
    std::vector<uint8_t> record = c.record;
    record[4] = uint8_t(record.size());
    // The game mode leaves these records to the windows' playback.
    ASSERT_FALSE(game->PlayReplayEvent(record));
    PlayWindowEvent(client.WindowManager(), record);
    c.check();
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

// A replayed navigation block (the window's search results) goes back into
// the running client's navigation service.
TEST_F(ClientNavigationTest, AReplayedNavigationBlockRestoresTheResults) {
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  ASSERT_TRUE(mgr.AddResultFromTokens({"field", "12/20", "Gate"}));
  const std::vector<uint8_t> block = mgr.SaveResults();
  mgr.AddResultFromTokens({"field", "1/1"});
  client.WindowContext().mode.RestoreNaviRoute({});  // damaged: nothing changes
  EXPECT_EQ(mgr.GetResultCount(), 2);
  client.WindowContext().mode.RestoreNaviRoute(block);
  ASSERT_EQ(mgr.GetResultCount(), 1);
  EXPECT_EQ(mgr.GetResult(0).x, 12);
}

// The navigation window's two lists scroll with the navigation art's thin
// vertical bar at their right edge and a plain horizontal bar along their
// bottom; a wheel step moves six rows, clamped to the last page.
TEST_F(ClientNavigationTest, TheNavigationListsScrollWithTheirOwnBars) {
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(mgr.AddResultFromTokens({"field", std::to_string(i + 1) + "/20", "Gate"}));
  mgr.BuildResultGroups();
  auto* window = dynamic_cast<UINavigationV4Wnd*>(client.WindowManager().MakeWindow(WindowId::Navigation));
  ASSERT_NE(window, nullptr);
  for (UIListBox_NaviSearch* list : {window->ResultList(), window->EntryList()}) {
    ASSERT_NE(list, nullptr);
    auto* vertical = dynamic_cast<UIScrollBar_Navi*>(list->VerticalBar());
    ASSERT_NE(vertical, nullptr) << list->GetId();
    EXPECT_EQ(vertical->orientation, 1);
    EXPECT_EQ(vertical->GetX(), list->GetWidth() - 7) << list->GetId();
    EXPECT_EQ(vertical->GetHeight(), list->GetHeight()) << list->GetId();
    UIScrollBar* horizontal = list->HorizontalBar();
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(dynamic_cast<UIScrollBar_Navi*>(horizontal), nullptr);
    EXPECT_EQ(horizontal->orientation, 0);
    EXPECT_EQ(horizontal->GetY(), list->GetHeight() - 13) << list->GetId();
    EXPECT_EQ(horizontal->GetWidth(), list->GetWidth() - 13) << list->GetId();
  }
  UIListBox_NaviSearch& results = *window->ResultList();
  window->FillResultList();
  ASSERT_EQ(results.RowCount(), 30);
  const int page = results.RowsPerPage();
  struct Turn {
    int delta, firstRow;
  } turns[] = {{-120, 6}, {-120, 12}, {-120, 30 - page}, {120, 30 - page - 6}, {120, 30 - page - 12}};
  for (const Turn& t : turns) {
    results.OnWheel(t.delta);
    EXPECT_EQ(results.firstRow, t.firstRow) << t.delta;
    EXPECT_EQ(results.VerticalBar()->pos, t.firstRow) << t.delta;
  }
}

// A guidance that runs goes on at every map arrival, a move on the same map
// too: the arrival takes the navigation window away with the map's other
// windows, and the guidance makes it again.
TEST_F(ClientNavigationTest, ARunningGuidanceGoesOnAfterAMoveOnTheSameMap) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  int32_t px = -1, py = -1;
  ASSERT_TRUE(Handlers().Adapter<ClientNavigation>()->PlayerCell(px, py));
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* what;
    bool guiding;
  } cases[] = {{"without a guidance", false}, {"with a guidance", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.guiding) {
      client.GameContext().slash->StartNavigation("field", 0, 5, 0, px < 20 ? px + 10 : px - 10, py, 1002);
      ASSERT_EQ(mgr.GetState(), 2);
    }
    windows.DeleteWindow(WindowId::Navigation);
    game->InitMapState();
    EXPECT_EQ(windows.GetWindow(WindowId::Navigation) != nullptr, c.guiding);
    EXPECT_EQ(mgr.GetState(), c.guiding ? 2 : 0);
  }
}

// The navigation window's help button opens the help (229) at (100, 100),
// 310 x 200, its viewer holding the commands and the search rules with a
// blank line between the groups; a second press closes it, and so does the
// help's own close button.
TEST_F(ClientNavigationTest, TheHelpButtonOpensTheHelpTextAndItsCloseButtonEndsIt) {
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  auto* navigation = dynamic_cast<UINavigationV4Wnd*>(windows.MakeWindow(WindowId::Navigation));
  ASSERT_NE(navigation, nullptr);
  auto help = [&] { return dynamic_cast<UINavigationHelpWnd*>(windows.GetWindow(WindowId::NavigationHelp)); };
  navigation->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kHelp);
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(help()->GetX(), 100);
  EXPECT_EQ(help()->GetY(), 100);
  EXPECT_EQ(help()->GetWidth(), 310);
  EXPECT_EQ(help()->GetHeight(), 200);
  UITextViewer* viewer = help()->Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetX(), 5);
  EXPECT_EQ(viewer->GetY(), 22);
  ASSERT_GE(viewer->RowCount(), 30);
  EXPECT_EQ(viewer->RowText(1), " ");
  EXPECT_EQ(viewer->RowText(2), "1. /navigation      /navi");
  int second = -1;
  for (int row = 3; row < viewer->RowCount() && second < 0; ++row)
    if (viewer->RowText(row) == "2. /navigation2      /navi2") second = row;
  ASSERT_GT(second, 3);
  EXPECT_EQ(viewer->RowText(second - 1), " ");  // a blank line ends the first group

  struct Close {
    const char* how;
    std::function<void()> press;
  };
  const Close closes[] = {
      {"the help button again", [&] { navigation->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kHelp); }},
      {"the help's close button",
       [&] { help()->SendMsg(nullptr, WindowMsg::Command, UINavigationHelpWnd::kClose); }},
  };
  for (const Close& c : closes) {
    if (!help()) navigation->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kHelp);
    ASSERT_NE(help(), nullptr) << c.how;
    c.press();
    windows.ProcessInput(client.GetShell().modeContext.mouse);
    EXPECT_EQ(help(), nullptr) << c.how;
  }
}

// A click on the road-icon chooser takes the set of the cell under it to the
// open navigation window, which gives it to the guidance, and moves the
// selection frame there; a click between the cells chooses nothing.
TEST_F(ClientNavigationTest, ARoadIconClickChoosesTheSetOfItsCell) {
  UIWindowMgr& windows = client.WindowManager();
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  ASSERT_NE(windows.MakeWindow(WindowId::Navigation), nullptr);
  auto* icons = dynamic_cast<UINavigationroadiconWnd*>(windows.MakeWindow(UINavigationroadiconWnd::kWindowId));
  ASSERT_NE(icons, nullptr);
  ASSERT_NE(icons->Frame(), nullptr);
  const struct {
    int x, y, set;  // set 0: nothing chosen
    int frameX, frameY;
  } cases[] = {
      {41, 55, 1, 10, 24},  {42, 40, 0, 0, 0},    {11, 25, 1, 10, 24}, {10, 40, 0, 0, 0},
      {47, 63, 6, 46, 60},  {113, 30, 3, 82, 24}, {149, 91, 8, 118, 60}, {150, 80, 0, 0, 0},
      {100, 58, 0, 0, 0},   {119, 24, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    mgr.iconSet = 2;
    icons->Frame()->Move(46, 24);
    icons->OnLBtnUp(c.x, c.y);
    EXPECT_EQ(mgr.iconSet, c.set ? c.set : 2);
    if (c.set) {
      EXPECT_EQ(icons->Frame()->GetX(), c.frameX);
      EXPECT_EQ(icons->Frame()->GetY(), c.frameY);
    } else {
      EXPECT_EQ(icons->Frame()->GetX(), 46);
    }
  }
}

// The start-up's navigation scripts fill the composed client's manager: maps,
// NPCs, links and their walking distances, NPC distances and scrolls come from
// the "queryNavi_" functions; a failing list shows its box and the load goes
// on; the graph then routes the player over the loaded link to another map.
TEST_F(ClientNavigationTest, TheStartupScriptsFillTheGraphThatRoutesThePlayer) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  ClientNavigation* navigation = Handlers().Adapter<ClientNavigation>();
  ASSERT_NE(navigation, nullptr);
  CNaviMgr& mgr = navigation->Manager();
  int32_t px = -1, py = -1;
  ASSERT_TRUE(navigation->PlayerCell(px, py));
  const int lx = px < 20 ? px + 4 : px - 4;

  const std::string dir = "data/LuaFiles514/Lua Files/Navigation/";
  dir_.WriteFile(dir + "Navi_f_krVyk.lua", "NaviF = 1");
  dir_.WriteFile(dir + "Navi_Map_krVyk.lua", R"(
    local maps = { {"field", "Field", 5001, 40, 40}, {"town", "Town", 5001, 50, 50} }
    function queryNavi_MapInfo(i) local m = maps[i] if m then return m[1], m[2], m[3], m[4], m[5] end end
    function queryNavi_NpcInfo(j)
      if j == 1 then return "town", 1, 100, 50, "Guard", "guard_db", 20, 20 end
      if j == 2 then return "nowhere", 2, 100, 50, "Lost", "lost_db", 1, 1 end
    end
    function queryNavi_MobInfo(j)
      if j == 1 then return "town", 1, 300, 3 * 65536 + 7, "Poring", "PORING", 5, 0 end
      if j == 2 then return "town", 2, 301, 9, "Big Poring", "BIG_PORING", 30, 0 end
      error("broken monster table")
    end
    function queryNavi_LinkInfo(l)
      if l == 1 then return "field", 1, 201, 0, "Gate", "gate_db", )" + std::to_string(lx) + ", " +
                                                      std::to_string(py) + R"(, "town", 10, 10 end
      if l == 2 then return "town", 2, 201, 0, "Back", "back_db", 5, 5, "field", 1, 1 end
    end
    function queryNavi_PickNpc(m) if m == 1 then return "town", 20, 20, 4, 1, 2, 5, 3, 0, 17, 0, 0 end end
    function queryNavi_Distance_Map(k)
      if k == 1 then return "field", 1 end
      if k == 2 then return "town", 1 end
      if k == 4 then return "town", 1 end
    end
    function queryNavi_Distance_Link(k, n) if k == 1 then return 1 end return 2 end
    function queryNavi_Distance_Pass(k, n, p)
      if k == 1 and p == 1 then return "E", 2, 4 end
      if k == 2 and p == 1 then return "P", 2, 99 end
      if k == 4 and p == 1 then return "P", 2, 7 end
      return "NULL", 0, 0
    end
    function queryNavi_NpcDistance_Map(k) if k == 1 then return "town", 1 end end
    function queryNavi_NpcDistance_Link(k, n) return 1 end
    function queryNavi_NpcDistance_Pass(k, n, p)
      if p == 1 then return "field", 1, 12 end
      return "", 0, 0
    end
    function queryNavi_Scroll(s)
      if s == 1 then return "Scroll", 9, 601, "town", 30, 30 end
      return "NULL", 0, 0, "NULL", 0, 0
    end
    function queryNavi_Scroll_Pass(s, p) if p == 1 then return 2, 3 end return 0, 0 end
  )");
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &client.State().Services().Scripts());
    client.State().m_luaBridge->Open();
  }
  boxes_.Clear();
  client.State().LoadNavigationScripts();

  ASSERT_EQ(client.State().m_luaBridge->GetGlobalNumber("NaviF"), 1);
  ASSERT_EQ(mgr.GetMapCount(), 2);
  CNavi_Map* field = mgr.FindMap("field");
  CNavi_Map* town = mgr.FindMap("town");
  ASSERT_NE(field, nullptr);
  ASSERT_NE(town, nullptr);
  // The monster list failed: its box, and the lists after it are loaded.
  const std::vector<platform::MessageBoxRequest> boxes = boxes_.Boxes();
  // (The script layer's own box of the error comes first.)
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "몬스터 루아 읽기 실패 3");
  EXPECT_EQ(boxes.back().caption, "Error");
  int loadBoxes = 0;
  for (const platform::MessageBoxRequest& box : boxes) loadBoxes += box.caption.rfind("Error", 0) == 0 ? 1 : 0;
  EXPECT_EQ(loadBoxes, 1);
  ASSERT_EQ(town->FindMonster(1, false), town->FindMonster(2, true));
  EXPECT_EQ(town->FindMonster(2, false), nullptr);
  CNavi_Object* poring = town->FindMonster(1, true);
  ASSERT_NE(poring, nullptr);
  EXPECT_EQ(poring->GetValue(), 7);
  EXPECT_EQ(poring->GetValueHigh(), 3u);
  CNavi_Object* guard = town->FindNpc(1, true);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->GetName(), std::string("Guard"));
  EXPECT_EQ(guard->appearance[0], 4);
  EXPECT_EQ(guard->appearance[6], 17);
  CNavi_Link* gate = field->FindLink(1, true);
  CNavi_Link* back = town->FindLink(2, true);
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(gate->GetDestMap(), town);
  // Exits come from map index 1; index 2 is never asked, index 4 is.
  ASSERT_EQ(gate->Exits().size(), 1u);
  EXPECT_EQ(gate->Exits()[0].target, back);
  EXPECT_EQ(gate->Exits()[0].cost, 4);
  ASSERT_EQ(back->GetEdgeCount(), 1);
  EXPECT_EQ(back->EdgesBegin()->cost, 7);
  ASSERT_EQ(guard->GetEdgeCount(), 1);
  EXPECT_EQ(guard->EdgesBegin()->target, gate);
  EXPECT_EQ(guard->EdgesBegin()->cost, 12);
  // The scroll link has no map of its own: it answers the map the player is on.
  ASSERT_EQ(mgr.ScrollLinks().size(), 1u);
  CNavi_Link* scroll = mgr.ScrollLinks()[0].get();
  EXPECT_EQ(scroll->GetType(), 400);
  EXPECT_EQ(scroll->GetMap(), field);
  ASSERT_EQ(scroll->Exits().size(), 1u);
  EXPECT_EQ(scroll->Exits()[0].target, back);
  for (CNavi_Link* link : {gate, back}) EXPECT_EQ(link->GetDepth(), -1);

  // Guidance to the town goes over the gate: walk to the guided link.
  ASSERT_TRUE(navigation->NavigateTo("town.rsw", -1, -1));
  EXPECT_EQ(mgr.GetState(), 2);
  ASSERT_EQ(mgr.Route().size(), 1u);
  EXPECT_EQ(mgr.Route()[0], gate);
  EXPECT_EQ(mgr.GetLegIndex(), 0);
  ASSERT_FALSE(mgr.WalkPath().empty());
  EXPECT_EQ(mgr.WalkPath().back().x, lx);
  for (CNavi_Link* link : {gate, back}) EXPECT_EQ(link->GetDepth(), -1);
  // With scrolls allowed the scroll is the first step (cost 1): it is the route.
  mgr.ResetRoute(true);
  ASSERT_TRUE(mgr.StartNavigation({"town", 1, 2, 1, -1, -1, 0}));
  EXPECT_EQ(mgr.GetState(), 2);
  ASSERT_EQ(mgr.Route().size(), 1u);
  EXPECT_EQ(mgr.Route()[0], scroll);
  EXPECT_EQ(mgr.GetRouteCost(), 1);
  EXPECT_EQ(mgr.GetLegIndex(), 0);
  EXPECT_EQ(scroll->GetDepth(), -1);
  // Entering the town ends the guidance to the whole map there; the scroll
  // answers the map the player is on, and none on a map the data lacks.
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  const std::string fieldName = game->mapName;
  const struct {
    const char* map;
    CNavi_Map* answer;
  } entries[] = {{"town.rsw", town}, {"nowhere.rsw", nullptr}, {fieldName.c_str(), field}};
  for (const auto& entry : entries) {
    game->mapName = entry.map;
    navigation->FollowPlayer();
    EXPECT_EQ(scroll->GetMap(), entry.answer) << entry.map;
    if (entry.answer == town) {
      EXPECT_EQ(mgr.GetState(), 1) << "arrived";
      EXPECT_TRUE(mgr.Route().empty());
      EXPECT_EQ(mgr.GetTarget().kind, -1);
    }
  }

  // The search text over the loaded graph, with the keyword texts of the
  // running client's message table.
  roottest::LoadMessageTexts(client, {{2322, "$"}, {2323, "$lv"}, {2324, "-"}, {2325, "$all"}});
  const struct {
    const char* text;
    int kind;
    std::vector<std::string> labels;
  } searches[] = {
      {"town", 0, {"town", "Poring", "Big Poring"}},
      {"poring", 0, {"Poring", "Big Poring"}},
      {"PORING big", 3, {"Big Poring"}},
      {"poring", 1, {}},
      {"guard", 2, {"Guard"}},
      {"$lv1-10", 0, {"Poring"}},
      {"$lv20-", 0, {"Big Poring"}},
      {"$lv0", 0, {}},
      {"$all", 0, {"field", "town", "Guard", "Poring", "Big Poring"}},
      {"$all", 2, {"Guard"}},
      {"$$DB PORING", 0, {"Poring"}},
      {"$$DB poring", 0, {}},
  };
  for (const auto& search : searches) {
    std::vector<NaviEntry> found = {NaviEntry{}};
    EXPECT_TRUE(mgr.SearchText(search.text, search.kind, found)) << search.text;
    std::vector<std::string> labels;
    for (const NaviEntry& entry : found) labels.push_back(entry.label);
    EXPECT_EQ(labels, search.labels) << search.text << " " << search.kind;
  }
  std::vector<NaviEntry> kept = {NaviEntry{}};
  EXPECT_FALSE(mgr.SearchText("   ", 0, kept));
  EXPECT_EQ(kept.size(), 1u);

  // The loaded objects: an id is set once; edges are found by the link's cell
  // or its arrival cell; erasing the last edge leaves the end of the list.
  EXPECT_FALSE(guard->SetID(7));
  EXPECT_EQ(guard->GetID(), 1);
  EXPECT_EQ(guard->FindEdgeByPos(lx, py), gate);
  EXPECT_EQ(guard->FindEdgeByDest(10, 10), gate);
  EXPECT_EQ(guard->FindEdgeByPos(10, 10), nullptr);
  const auto after = guard->EraseEdge(guard->EdgesBegin());
  EXPECT_EQ(after, guard->EdgesEnd());
  EXPECT_EQ(guard->GetEdgeCount(), 0u);
  // Type numbers: links keep 200-206 and fall back to 200; other objects take 101.
  const struct {
    CNavi_Object* object;
    int type, stored;
  } types[] = {{gate, 206, 206}, {gate, 207, 200}, {gate, 199, 200}, {guard, 205, 101}, {poring, 300, 101}};
  for (const auto& t : types) {
    t.object->SetType(t.type);
    EXPECT_EQ(t.object->GetType(), t.stored) << t.object->GetName() << " " << t.type;
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}
