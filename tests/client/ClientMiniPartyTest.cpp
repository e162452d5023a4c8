// The party's small windows in the composed client: a member with a docking
// entry gets a mini window at its cell when the party list arrives, the
// member's hit points reach it, leaving the party closes it; a join request
// opens the request window and a second one waits for the first's answer;
// the player's own mini window takes the player's points after a recovery;
// the docking cells go to the layout file at the end and come back with the
// party list for the same character.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "ResTestSupport.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "shell/ActorMsg.h"
#include "state/ClientState.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "ui/controls/UIGauges.h"
#include "3dlib/text/DC.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/party/MiniPartyDock.h"
#include "ui/party/UIDragMiniPartyWnd.h"
#include "ui/party/UIMiniPartyWnd.h"
#include "ui/party/UIRequestJoinPartyWnd.h"

namespace {

void Field(std::vector<uint8_t>& p, uint32_t v, int width) {
  for (int i = 0; i < width; ++i) p.push_back(uint8_t(v >> (8 * i)));
}
void Text(std::vector<uint8_t>& p, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) p.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

// 0x0AE5 with one member, Mira, on the field.
std::vector<uint8_t> PartyList() {
  std::vector<uint8_t> p = {0xE5, 0x0A, 0, 0};
  Text(p, "Lanterns", 24);
  Field(p, 150002, 4), Field(p, 150002, 4), Text(p, "Mira", 24), Text(p, "field.rsw", 16);
  Field(p, 0, 1), Field(p, 0, 1), Field(p, 4020, 2), Field(p, 50, 2);
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

std::vector<uint8_t> JoinRequest(uint32_t id, const std::string& name) {
  std::vector<uint8_t> p = {0xE7, 0x0A};
  Field(p, id, 4), Field(p, id, 4), Text(p, name, 24), Field(p, 42, 2), Field(p, 7, 2);
  return p;
}

class ClientMiniPartyTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientMiniPartyTest, ADockedMemberGetsAMiniWindowThatFollowsThePartyPackets) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  client.State().AddMiniPartyEntry(150002, 9);
  Deliver(PartyList());
  auto* mira = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150002));
  ASSERT_NE(mira, nullptr);
  const party::MiniPartyDock dock(windows.ScreenWidth(), windows.ScreenHeight());
  EXPECT_EQ(std::make_pair(mira->GetX(), mira->GetY()), dock.SlotPos(9));
  EXPECT_EQ(mira->Member().charName, "Mira");

  std::vector<uint8_t> hp = {0x0E, 0x08};
  Field(hp, 150002, 4), Field(hp, 640, 4), Field(hp, 1000, 4);
  Deliver(hp);
  EXPECT_EQ(mira->Gauge()->hp, 640);
  EXPECT_EQ(mira->Gauge()->hpMax, 1000);
  EXPECT_LT(mira->Gauge()->GetX(), 0) << "out of sight the gauge stays parked";
  // In sight (her actor in the world) the gauge shows.
  auto actor = std::make_unique<CPc>(game->World()->ObjectsContext());
  actor->gid = 150002;
  actor->charId = 150002;
  game->World()->AddActor(std::move(actor));
  Deliver(hp);
  EXPECT_EQ(std::make_pair(mira->Gauge()->GetX(), mira->Gauge()->GetY()), std::make_pair(42, 25));
  game->World()->RemoveActor(150002);

  // Mira leaves: her window closes at the next frame.
  std::vector<uint8_t> left = {0x05, 0x01};
  Field(left, 150002, 4), Text(left, "Mira", 24), Field(left, 0, 1);
  Deliver(left);
  game->ProcessInput();
  EXPECT_EQ(windows.FindMiniPartyWndById(150002), nullptr);
}

// The player's own mini window follows the player's points: a recovery
// refreshes the status displays, and the mini window takes the client state's
// hit points and spell points with them.
TEST_F(ClientMiniPartyTest, ThePlayersOwnMiniWindowTakesTheRecoveredPoints) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  UIWindowMgr& windows = client.WindowManager();
  client.State().Character().accountId = 150002;  // the player is Mira
  client.State().AddMiniPartyEntry(150002, 9);
  Deliver(PartyList());
  auto* mine = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150002));
  ASSERT_NE(mine, nullptr);
  client.State().Status().hp = 300;
  client.State().Status().hpMax = 1000;
  client.State().Status().sp = 20;
  client.State().Status().spMax = 80;
  std::vector<uint8_t> heal = {0x3D, 0x01};  // 0x013D: kind 5 (hit points), amount 40
  Field(heal, 5, 2), Field(heal, 40, 2);
  Deliver(heal);
  EXPECT_EQ(client.State().Status().hp, 340);
  EXPECT_EQ(mine->Gauge()->hp, 340);
  EXPECT_EQ(mine->Gauge()->hpMax, 1000);
}

TEST_F(ClientMiniPartyTest, JoinRequestsOpenTheRequestWindowOneAtATime) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  UIWindowMgr& windows = client.WindowManager();
  Deliver(JoinRequest(150006, "Tomo"));
  Deliver(JoinRequest(150007, "Sam"));
  auto* request = dynamic_cast<UIRequestJoinPartyWnd*>(windows.GetWindow(WindowId::RequestJoinParty));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->Shown().name, "Tomo");
  request->SendMsg(nullptr, WindowMsg::Command, UIRequestJoinPartyWnd::kAccept);
  request = dynamic_cast<UIRequestJoinPartyWnd*>(windows.GetWindow(WindowId::RequestJoinParty));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->Shown().name, "Sam");
  request->SendMsg(nullptr, WindowMsg::Command, UIRequestJoinPartyWnd::kRefuse);
  EXPECT_EQ(windows.GetWindow(WindowId::RequestJoinParty), nullptr);
}

// The requester's name fills its field up to the last byte when it has no 0
// byte: all 24 characters reach the request window.
TEST_F(ClientMiniPartyTest, AJoinRequestKeepsTheRequestersWholeName) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    uint32_t id;
    std::string name;
  } kCases[] = {{150010, "Tomo"}, {150011, std::string(23, 'b')}, {150012, std::string(24, 'c')}};
  for (const auto& c : kCases) {
    Deliver(JoinRequest(c.id, c.name));
    auto* request = dynamic_cast<UIRequestJoinPartyWnd*>(windows.GetWindow(WindowId::RequestJoinParty));
    ASSERT_NE(request, nullptr) << c.name;
    EXPECT_EQ(request->Shown().name, c.name);
    EXPECT_EQ(request->Shown().requesterB, c.id);
    request->SendMsg(nullptr, WindowMsg::Command, UIRequestJoinPartyWnd::kRefuse);
    EXPECT_EQ(windows.GetWindow(WindowId::RequestJoinParty), nullptr) << c.name;
  }
}

TEST_F(ClientMiniPartyTest, APartyRowDraggedOutOfTheMessengerDocksAtTheDropAndAPressCastsAWaitingSkill) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);  // the null back end has no screen of its own
  Deliver(PartyList());
  windows.MakeWindow(WindowId::MessengerTab);
  auto* messenger = dynamic_cast<UIMessengerGroupWnd*>(windows.GetWindow(WindowId::MessengerGroup));
  ASSERT_NE(messenger, nullptr);
  messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 2);
  ASSERT_EQ(messenger->Tab(), UIMessengerGroupWnd::kPartyTab);
  ASSERT_FALSE(messenger->Members().empty());
  ASSERT_EQ(messenger->Members()[0].charName, "Mira");
  // The messenger stands away from the docking grid's left column.
  messenger->Move(400, 60);
  int mx = 0, my = 0;
  messenger->GetAbsolutePos(&mx, &my);
  const int rowX = mx + 40, rowY = my + 17 + messenger->RowHeight() / 2;

  CMouse& mouse = client.GetShell().modeContext.mouse;
  auto frame = [&](int x, int y, int left) {
    mouse.curX = x, mouse.curY = y, mouse.curLeft = left;
    game->ProcessInput();
  };
  // A heal waiting for its target goes to the member pressed in the list.
  game->inputMode = 2;
  game->pendingSkillId = 28;
  frame(rowX, rowY, 0);
  frame(rowX, rowY, 1);
  CPlayer* player = game->World()->player;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->targetId, 150002u);
  EXPECT_EQ(player->skillId, 28);
  game->inputMode = 0;

  // The press made the row's ghost; it follows the mouse by its grab point.
  ASSERT_TRUE(windows.IsMiniPartyDragActive());
  const party::MiniPartyDock dock(windows.ScreenWidth(), windows.ScreenHeight());
  // Rows of a drop count from the bottom of the menu bar.
  const UIWindow* bar = windows.GetWindow(WindowId::MenuIcon);
  ASSERT_NE(bar, nullptr);
  const int dropX = 60, dropY = bar->GetY() + bar->GetHeight() + 2 * party::kCellHeight + 10;
  ASSERT_LT(dropY, windows.ScreenHeight());
  frame(dropX, dropY, 1);
  UIDragMiniPartyWnd* ghost = nullptr;
  for (UIWindow* w = windows.HitTestWindows(dropX, dropY); w && !ghost; w = w->GetParent())
    ghost = dynamic_cast<UIDragMiniPartyWnd*>(w);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->Member().charName, "Mira");
  EXPECT_EQ(ghost->GetX(), dropX - ghost->GrabX());
  EXPECT_EQ(ghost->GetTargetAlpha(), 128u);

  // Released along the left edge, three rows below the menu bar: Mira docks
  // in the left column's third cell.
  frame(dropX, dropY, 0);
  frame(dropX, dropY, 0);
  EXPECT_FALSE(windows.IsMiniPartyDragActive());
  auto* mira = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150002));
  ASSERT_NE(mira, nullptr);
  EXPECT_EQ(mira->AreaKey(), 2);
  EXPECT_EQ(std::make_pair(mira->GetX(), mira->GetY()), dock.SlotPos(2));

  // A member who has a mini window already makes no ghost.
  frame(rowX, rowY, 0);
  frame(rowX, rowY, 1);
  EXPECT_FALSE(windows.IsMiniPartyDragActive());
  frame(rowX, rowY, 0);
}

// Taking a member's mini window away by its menu redraws the messenger, whose
// party row loses the mini window's tint.
TEST_F(ClientMiniPartyTest, RemovingAMiniWindowByItsMenuRefreshesTheMessenger) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  client.State().AddMiniPartyEntry(150002, 9);
  Deliver(PartyList());
  windows.MakeWindow(WindowId::MessengerTab);
  auto* messenger = dynamic_cast<UIMessengerGroupWnd*>(windows.GetWindow(WindowId::MessengerGroup));
  ASSERT_NE(messenger, nullptr);
  messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 2);
  auto* mira = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150002));
  ASSERT_NE(mira, nullptr);
  mira->OnRBtnUp(5, 5);  // mail, whisper, (expel, leader,) remove
  windows.DeleteWindow(WindowId::Menu);
  messenger->Render(false);
  ASSERT_FALSE(messenger->IsDirty());
  mira->SendMsg(nullptr, WindowMsg::MenuCommand, client.State().Party().leader ? 4 : 2);
  EXPECT_FALSE(client.State().GetMiniPartyEntry(150002).present);
  EXPECT_TRUE(messenger->IsDirty());
  game->ProcessInput();
  EXPECT_EQ(windows.FindMiniPartyWndById(150002), nullptr);
}

// The docking cells are written to the layout file when the game mode ends and
// read back, for the same character only, when the party list arrives.
TEST_F(ClientMiniPartyTest, TheDockingCellsOfOneRunComeBackForTheSameCharacter) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("savedata/keep.txt", "");  // the folder the layout file goes to
  UIWindowMgr& windows = client.WindowManager();
  CClientState& state = client.State();
  auto leave = [this, &windows](std::unique_ptr<CMode>& mode) {
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    mode->OnExit();
    mode.reset();
    windows.RemoveAllWindows();
  };
  // A first run docks Mira at cell 9 and ends.
  state.SetCharName("Abc");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  state.AddMiniPartyEntry(150002, 9);
  leave(mode);
  const std::vector<uint8_t> file = dir_.ReadFile("savedata/MiniPartyInfo.lua");
  EXPECT_EQ(std::string(file.begin(), file.end()), "{Abc,1,150002,9}\n");
  struct Case {
    const char* character;
    bool docked;
  };
  for (const Case c : {Case{"Zed", false}, Case{"Abc", true}}) {
    SCOPED_TRACE(c.character);
    state.ClearMiniPartyEntries();
    state.SetCharName(c.character);
    mode = roottest::EnterFieldMap(client);
    ASSERT_NE(mode, nullptr);
    Deliver(PartyList());
    UIWindow* mira = windows.FindMiniPartyWndById(150002);
    EXPECT_EQ(mira != nullptr, c.docked);
    if (mira) {
      const party::MiniPartyDock dock(windows.ScreenWidth(), windows.ScreenHeight());
      EXPECT_EQ(std::make_pair(mira->GetX(), mira->GetY()), dock.SlotPos(9));
    }
    // Zed's end writes Zed's empty layout: Abc's file is put back for the next case.
    if (!c.docked) {
      leave(mode);
      dir_.WriteFile("savedata/MiniPartyInfo.lua", std::string(file.begin(), file.end()));
    }
  }
  leave(mode);
}

// The HP values of another character in sight make her gauge under her
// character; the removal message takes it away.
TEST_F(ClientMiniPartyTest, ACharacterInSightCarriesHerGaugeUnderHerCharacter) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    int32_t hp, hpMax, sp, spMax, height;
  };
  std::vector<uint8_t> health = {0x0E, 0x08};
  Field(health, 150002, 4), Field(health, 640, 4), Field(health, 1000, 4);
  std::vector<uint8_t> points = {0xAA, 0x0B};
  Field(points, 150002, 4), Field(points, 300, 4), Field(points, 900, 4), Field(points, 40, 4), Field(points, 80, 4);
  const Case cases[] = {
      {"the member's health bar", health, 640, 1000, 0, 0, 5},
      {"a character's HP and SP", points, 300, 900, 40, 80, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto made = std::make_unique<CPc>(game->World()->ObjectsContext());
    CPc* mira = made.get();
    mira->gid = 150002;
    mira->charId = 150002;
    game->World()->AddActor(std::move(made));
    Deliver(c.packet);
    ASSERT_NE(mira->pcHpGauge, nullptr);
    UIPcGage* gauge = nullptr;
    for (UIWindow* w : windows.Windows())
      if (auto* g = dynamic_cast<UIPcGage*>(w)) gauge = g;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetWidth(), 62);
    EXPECT_EQ(gauge->GetHeight(), c.height) << "the SP bar makes the gauge taller";
    EXPECT_EQ(std::make_pair(gauge->hp, gauge->hpMax), std::make_pair(c.hp, c.hpMax));
    EXPECT_EQ(std::make_pair(gauge->sp, gauge->spMax), std::make_pair(c.sp, c.spMax));
    mira->SendMsg(nullptr, static_cast<int64_t>(ActorMsg::RemoveHpGauge), 0, 0, 0, 0);
    EXPECT_EQ(mira->pcHpGauge, nullptr);
    game->World()->RemoveActor(150002);
    windows.ProcessInput(client.GetShell().mouse);
    for (UIWindow* w : windows.Windows()) EXPECT_EQ(dynamic_cast<UIPcGage*>(w), nullptr);
  }
}

// A mini window dropped on a cell takes it: a cell another mini window holds
// is swapped, and both docking entries follow; a drop between cells docks in
// the nearest one. An offline member's window takes no hit points.
TEST_F(ClientMiniPartyTest, ADroppedMiniWindowTakesTheNearestCellAndSwapsWithItsHolder) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(1024, 768);
  client.State().AddMiniPartyEntry(150002, 2);
  client.State().AddMiniPartyEntry(150003, 9);
  std::vector<uint8_t> list = {0xE5, 0x0A, 0, 0};
  Text(list, "Lanterns", 24);
  Field(list, 150002, 4), Field(list, 150002, 4), Text(list, "Mira", 24), Text(list, "field.rsw", 16);
  Field(list, 0, 1), Field(list, 0, 1), Field(list, 4020, 2), Field(list, 50, 2);
  Field(list, 150003, 4), Field(list, 150003, 4), Text(list, "Oren", 24), Text(list, "field.rsw", 16);
  Field(list, 1, 1), Field(list, 1, 1), Field(list, 4021, 2), Field(list, 51, 2);  // offline
  list[2] = uint8_t(list.size()), list[3] = uint8_t(list.size() >> 8);
  Deliver(list);
  auto* mira = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150002));
  auto* oren = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150003));
  ASSERT_NE(mira, nullptr);
  ASSERT_NE(oren, nullptr);
  const party::MiniPartyDock dock(windows.ScreenWidth(), windows.ScreenHeight());

  const struct {
    const char* what;
    int toSlot;     // the cell the window is dropped near
    int dx, dy;     // off the cell's place
    int miraSlot, orenSlot;
  } kDrops[] = {
      {"onto Oren's cell", 9, 0, 0, 9, 2},
      {"near a free cell", 4, 3, 2, 4, 2},
      {"back onto Oren's cell", 2, -2, 1, 2, 4},
  };
  for (const auto& d : kDrops) {
    SCOPED_TRACE(d.what);
    mira->OnLBtnDown(5, 5);
      const auto [x, y] = dock.SlotPos(d.toSlot);
    mira->Move(x + d.dx, y + d.dy);
    mira->OnLBtnUp(5, 5);
    EXPECT_EQ(mira->AreaKey(), d.miraSlot);
    EXPECT_EQ(oren->AreaKey(), d.orenSlot);
    EXPECT_EQ(client.State().GetMiniPartyEntry(150002).dockingValue, d.miraSlot);
    EXPECT_EQ(client.State().GetMiniPartyEntry(150003).dockingValue, d.orenSlot);
    EXPECT_EQ(std::make_pair(mira->GetX(), mira->GetY()), dock.SlotPos(d.miraSlot));
    EXPECT_EQ(std::make_pair(oren->GetX(), oren->GetY()), dock.SlotPos(d.orenSlot));
  }

  const struct {
    uint32_t account;
    int miraHp, orenHp;
  } kHp[] = {{150002, 640, 0}, {150003, 640, 0}};
  for (const auto& h : kHp) {
    SCOPED_TRACE(h.account);
    std::vector<uint8_t> hp = {0x0E, 0x08};
    Field(hp, h.account, 4), Field(hp, 640, 4), Field(hp, 1000, 4);
    Deliver(hp);
    EXPECT_EQ(mira->Gauge()->hp, h.miraHp);
    EXPECT_EQ(oren->Gauge()->hp, h.orenHp);
  }
}

// A member's dead flag and its job and level come from the party packets and
// reach both party windows: a death notice (0x0AB2) turns the member's job
// icon into the death icon in its mini window and on the messenger's party
// tab, a resurrection (0x0148) brings the job icon back, and a job-and-level
// notice (0x0ABD) changes the icon and the level text.
TEST_F(ClientMiniPartyTest, TheMembersDeathJobAndLevelReachItsWindows) {
  constexpr uint32_t kDeath = 0xC01020, kOldJob = 0x20C010, kNewJob = 0x1020C0;
  for (const char* folder : {"mini", "mini2"})
    for (const auto& [file, colour] : {std::pair{"icon_job_death", kDeath}, {"icon_job_4020", kOldJob},
                                       {"icon_job_4008", kNewJob}})
      dir_.WriteFile(std::string(reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/UIRenewal/JobIcon/")) +
                         folder + "/" + file + ".bmp",
                     restest::MakeBmp24(8, 8, std::vector<uint32_t>(64, 0xFF000000 | colour)));
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  UIWindowMgr& windows = client.WindowManager();
  client.State().Character().accountId = 150001;  // the player is not in the list
  client.State().AddMiniPartyEntry(150002, 9);
  Deliver(PartyList());
  windows.MakeWindow(WindowId::MessengerTab);
  auto* messenger = dynamic_cast<UIMessengerGroupWnd*>(windows.GetWindow(WindowId::MessengerGroup));
  ASSERT_NE(messenger, nullptr);
  messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 2);
  ASSERT_EQ(messenger->Tab(), UIMessengerGroupWnd::kPartyTab);
  auto pixel = [](UIWindow* w, int x, int y) {
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  // The mini window's icon sits at (0, 2), the messenger's first row icon at (2, 21).
  auto icons = [&] {
    auto* mira = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150002));
    if (!mira) return std::pair<uint32_t, uint32_t>{0, 0};
    mira->OnDraw();
    messenger->OnDraw();
    return std::pair{pixel(mira, 3, 5), pixel(messenger, 5, 24)};
  };
  struct Step {
    const char* what;
    std::vector<uint8_t> packet;
    uint32_t icon;
    int level;
  };
  auto packet = [](std::initializer_list<std::pair<uint32_t, int>> fields) {
    std::vector<uint8_t> p;
    for (const auto& [value, width] : fields) Field(p, value, width);
    return p;
  };
  const Step steps[] = {
      {"the list", {}, kOldJob, 50},
      {"dead", packet({{0x0AB2, 2}, {150002, 4}, {1, 1}}), kDeath, 50},
      {"resurrected", packet({{0x0148, 2}, {150002, 4}, {0, 2}}), kOldJob, 50},
      {"a new job and level", packet({{0x0ABD, 2}, {150002, 4}, {4008, 2}, {99, 2}}), kNewJob, 99},
  };
  for (const Step& step : steps) {
    if (!step.packet.empty()) Deliver(step.packet);
    EXPECT_EQ(icons(), std::make_pair(step.icon, step.icon)) << step.what;
    const MemberInfo mira = client.State().FindPartyMember(150002);
    EXPECT_EQ(mira.level, step.level) << step.what;
    auto* window = dynamic_cast<UIMiniPartyWnd*>(windows.FindMiniPartyWndById(150002));
    ASSERT_NE(window, nullptr) << step.what;
    EXPECT_EQ(window->InfoText().rfind("Lv." + std::to_string(step.level) + " Mira(", 0), 0u)
        << step.what << ": " << window->InfoText();
  }
}
