// The composed client's game mode carries the requests its windows send it to
// the map server: a party invitation typed into the party window and an
// answer picked in an NPC's choice window arrive as their packets, a
// refusal the client state decides (a skill still in its delay) stays home
// as a chat line, a skill asked for without a level goes out at the player's
// level, and a stat word of the chat parser reaches the mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/contents/ClientContents.h"
#include "client/game/ClientGameOverlay.h"
#include "client/skills/ClientShortcutWindows.h"
#include "client/work/ClientWebServices.h"
#include "FakeServer.h"
#include "FieldMap.h"
#include "MapFixture.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "shell/RegistryKey.h"
#include "state/queries/NameQueries.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "state/queries/QueryServices.h"
#include "state/skills/SkillsRecord.h"
#include "script/ItemInstance.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/controls/UITextViewer.h"
#include "ui/npc/UISystemWnds.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/manager/WindowId.h"
#include "ui/skills/UINewSkillListWnd.h"
#include "shell/Shell.h"
#include "shell/ActorMsg.h"
#include "shell/ActorState.h"
#include "shell/Mouse.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/ground/CellSpace.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

// The composed client in the game mode on the field map, its map link on a
// fake server; the mode is left and the link closed at the end.
class ClientGamePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir);
    mode = roottest::EnterFieldMap(client);
    game = dynamic_cast<CGameMode*>(mode.get());
    ASSERT_NE(game, nullptr);
    context.emplace(client.GameContext());
    ASSERT_NE(context->play, nullptr) << "the composed client hands the game mode its play facts";
    ASSERT_TRUE(roottest::ConnectMapLink(*context, server));
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (game) game->OnExit();
    if (context) context->link.Disconnect();
  }

  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client{kOnTheNullBackEnd};
  std::unique_ptr<CMode> mode;
  CGameMode* game = nullptr;
  std::optional<GameModeContext> context;
  testsupport::FakeServer server;
};

TEST_F(ClientGamePlayTest, WindowRequestsReachTheMapServerAsTheirPackets) {
  Shell& shell = client.GetShell();

  // What the windows send the running mode: the party window's invitation by
  // name (message 59) and the choice window's second line for NPC 110001
  // (message 23).
  CMode* running = shell.modes.currentMode;
  running->SendMsg(59, reinterpret_cast<intptr_t>("Mira"), 0, 0, 0);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(
      "C4 02 4D 69 72 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")))
      << server.LastError();
  running->SendMsg(23, 2, 110001, 0, 0);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B8 00 B1 AD 01 00 02"))) << server.LastError();

  // A skill in the client state's delay list is refused at home; the next
  // request goes out alone.
  CClientState& state = client.State();
  SkillDelay delay;
  delay.skillId = 28;
  delay.endTime = platform::GetTickMs() + 10000;
  state.Skills().skillDelays.push_back(delay);
  running->SendMsg(69, 28, 110001, 1, 0);
  running->SendMsg(67, 28, 0, 0, 0);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("12 01 1C 00"))) << server.LastError();
  state.Skills().skillDelays.clear();

  // A skill asked for at level 0 goes out at the level the player has: from
  // the skill list, else from the granted (item) skills.
  state::SkillEntry heal;
  heal.skillId = 28, heal.level = 7, heal.targetType = 16;
  state.Skills().lists.PutPlayer(heal, true);
  running->SendMsg(69, 28, 110001, 0, 0);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("38 04 07 00 1C 00 B1 AD 01 00"))) << server.LastError();
  state::SkillEntry blessing;
  blessing.skillId = 34, blessing.level = 3, blessing.targetType = 16;
  state.Skills().lists.PutItemSkill(blessing);
  running->SendMsg(69, 34, 110001, 0, 0);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("38 04 03 00 22 00 B1 AD 01 00"))) << server.LastError();

  // A stat word typed in the chat line reaches the running mode through the
  // client state's game port: "/str+ 5" asks to raise strength (13) by 5.
  int32_t code = 0;
  std::string args[3];
  state.ParseChatCommand("/str+ 5", &code, args);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("BB 00 0D 00 05"))) << server.LastError();

  // An emotion a script asks for reaches the running mode, which sends it.
  game->lastEmotionTime = platform::GetTickMs() - 3000;  // the last one long past
  CLuaBridge bridge(nullptr, &state.Services().Scripts());
  bridge.Open();
  const std::string script = "c_ReqEmotion(3)\n";
  ASSERT_TRUE(bridge.LoadBuffer(script.data(), script.size()));
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("BF 00 03"))) << server.LastError();
}

// The companion windows' buttons and menu rows reach the map server as their
// packets: the pet's commands and its new name, the homunculus's feeding, name
// and giving up, the mercenary's dismissal. A unit given up closes its window
// and is out of sight: the value notices that follow leave it alone.
TEST_F(ClientGamePlayTest, CompanionWindowsSendTheirCommandsAndNames) {
  CClientState& state = client.State();
  UIWindowMgr& windows = client.WindowManager();
  state.Companions().petId = 3000001;
  state.Companions().pet.monsterId = 1002;
  state.Companions().pet.name = "Poring";
  state.Companions().homunId = 6001;
  state.Companions().homun.name = "Vanil";
  state.Companions().homun.present = true;
  state.Companions().mercId = 6017;
  state.Companions().merc.inSight = true;
  // A question is answered yes in the first frame its box runs (the frame's
  // pump runs the work queued for the main thread).
  auto answered = [&](UIWindow* window, int control) {
    client.GetShell().mainThread.Post([&windows] { windows.SetModalResult(182); });
    window->SendMsg(nullptr, WindowMsg::Command, control);
  };
  auto name24 = [](const char* id, const std::string& name) {
    testsupport::ByteString bytes = testsupport::HexBytes(id);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.resize(26, 0);
    return bytes;
  };
  auto* pet = dynamic_cast<UIPetInfoWnd*>(windows.MakeWindow(WindowId::PetInfo));
  auto* homun = windows.MakeWindow(WindowId::HomunculusInfo);
  auto* merc = windows.MakeWindow(WindowId::MercenaryInfo);
  ASSERT_NE(pet, nullptr);
  ASSERT_NE(homun, nullptr);
  ASSERT_NE(merc, nullptr);
  const struct {
    const char* what;
    std::function<void()> press;
    testsupport::ByteString packet;
  } cases[] = {
      {"pet performs", [&] { pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 463, 0); }, testsupport::HexBytes("A1 01 02")},
      {"pet accessory off", [&] { pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 464, 0); }, testsupport::HexBytes("A1 01 04")},
      {"pet back to its egg", [&] { pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 465, 0); }, testsupport::HexBytes("A1 01 03")},
      {"pet fed", [&] {
         pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 462, 0);
         pet->SendMsg(nullptr, WindowMsg::Command, 483, 182);
       }, testsupport::HexBytes("A1 01 01")},
      {"pet named", [&] {
         pet->ShowName("Bouncy");
         answered(pet, 179);
       }, name24("A5 01", "Bouncy")},
      {"homunculus fed", [&] {
         homun->SendMsg(nullptr, WindowMsg::Command, 285);
         homun->SendMsg(nullptr, WindowMsg::Command, 483, 182);
       }, testsupport::HexBytes("2D 02 00 00 01")},
      {"homunculus named", [&] { answered(homun, 179); }, name24("31 02", "Vanil")},
      {"homunculus given up", [&] { answered(homun, 286); }, testsupport::HexBytes("2D 02 00 00 02")},
      {"mercenary dismissed", [&] { answered(merc, 345); }, testsupport::HexBytes("9F 02 02")},
  };
  for (const auto& c : cases) {
    c.press();
    EXPECT_TRUE(server.Expect(c.packet)) << c.what << ": " << server.LastError();
  }
  EXPECT_EQ(state.Companions().pet.name, "Bouncy");
  EXPECT_EQ(windows.GetWindow(WindowId::HomunculusInfo), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::MercenaryInfo), nullptr);
  EXPECT_FALSE(state.Companions().homun.present);
  EXPECT_FALSE(state.Companions().merc.inSight);
  // A value notice of the dismissed mercenary (kind 5) changes nothing.
  state.Companions().merc.counters[0] = 40;
  auto* handlers = dynamic_cast<ClientMapHandlers*>(&client.GameContext().packets);
  ASSERT_NE(handlers, nullptr);
  const testsupport::ByteString notice = testsupport::HexBytes("A2 02 05 00 09 00 00 00");
  ASSERT_TRUE(handlers->Handle(notice.data(), notice.size()));
  EXPECT_EQ(state.Companions().merc.counters[0], 40u);
}

// The skill-text window sends its skill use with the typed text (0x0367:
// level, skill, the two values, the text), and the alliance request window
// sends the answer for the guild that asked (0x0172), accepted or refused.
TEST_F(ClientGamePlayTest, TheSkillTextAndAllianceWindowsSendTheirAnswers) {
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* talk = windows.MakeWindow(WindowId::TalkboxTrapInput);
  ASSERT_NE(talk, nullptr);
  const int32_t use[4] = {220, 150, 160, 3};
  talk->SendMsg(nullptr, WindowMsg::InputSubject, reinterpret_cast<intptr_t>(use));
  auto* field = dynamic_cast<UIEditCtrl*>(windows.GetFocusEdit());
  ASSERT_NE(field, nullptr);
  field->SetText("hello");
  talk->SendMsg(nullptr, WindowMsg::Command, 179);
  testsupport::ByteString graffiti = testsupport::HexBytes("67 03 03 00 DC 00 96 00 A0 00 68 65 6C 6C 6F");
  graffiti.resize(31, 0);
  EXPECT_TRUE(server.Expect(graffiti)) << server.LastError();

  const struct {
    int button;
    const char* packet;
  } answers[] = {{179, "72 01 04 03 02 01 01 00 00 00"}, {180, "72 01 04 03 02 01 00 00 00 00"}};
  for (const auto& a : answers) {
    auto* ally = dynamic_cast<UIAllyGuildAcceptWnd*>(windows.MakeWindow(WindowId::AllyGuildAccept));
    ASSERT_NE(ally, nullptr);
    ally->SendMsg(nullptr, WindowMsg::AllianceRequest, 0x01020304, reinterpret_cast<intptr_t>("abc"));
    // The request boxes' look: the question in the shared text view at (10, 22).
    const UITextViewer* view = ally->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetX(), 10);
    EXPECT_EQ(view->GetY(), 22);
    ASSERT_FALSE(view->Rows().empty());
    EXPECT_EQ(view->Rows()[0].substr(0, 5), "(abc)");
    ally->SendMsg(nullptr, WindowMsg::Command, a.button);
    EXPECT_TRUE(server.Expect(testsupport::HexBytes(a.packet))) << a.button << ": " << server.LastError();
    EXPECT_EQ(windows.GetWindow(WindowId::AllyGuildAccept), nullptr) << a.button;
  }
}

// The graffiti skill in the running client: each use of skill 220 on a cell
// by the player's actor opens a text window of its own (101, 280 x 120, the
// line holding 20 bytes); OK sends 0x0367 at the learned level when the use
// carries none, and the window goes; Cancel sends nothing and goes too.
TEST_F(ClientGamePlayTest, TheGraffitiSkillAsksForItsTextAndSendsItAtTheLearnedLevel) {
  ASSERT_NE(game->World(), nullptr);
  CPlayer* player = game->World()->player;
  ASSERT_NE(player, nullptr);
  state::SkillEntry graffiti;
  graffiti.skillId = 220, graffiti.level = 5, graffiti.targetType = 2;
  client.State().Skills().lists.PutPlayer(graffiti, true);
  UIWindowMgr& windows = client.WindowManager();
  CGameObject& actor = *player;
  auto useOnCell = [&](int x, int y, int level) {
    actor.SendMsg(nullptr, ActorMsg::QueueSkillOnCell, 220, x, y);
    actor.SendMsg(nullptr, ActorMsg::SetSkillLevel, level);
    actor.SendMsg(nullptr, ActorMsg::UseSkillOnCell);
    return windows.GetWindow(WindowId::GraffitiStringBox);
  };
  const struct {
    int level;
    int button;
    const char* text;
    const char* packet;  // the head of 0x0367 (31 bytes), or nothing
  } cases[] = {
      {0, 179, "hello", "67 03 05 00 DC 00 0C 00 0A 00 68 65 6C 6C 6F"},
      {3, 179, "abcdefghijklmnopqrstuvwxyz", "67 03 03 00 DC 00 0C 00 0A 00 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 71 72 73 74"},
      {0, 180, "never sent", nullptr},
  };
  UIWindow* last = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    UIWindow* box = useOnCell(12, 10, c.level);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box, last) << "a window of its own for every use";
    last = box;
    EXPECT_EQ(box->GetWidth(), 280);
    EXPECT_EQ(box->GetHeight(), 120);
    auto* field = dynamic_cast<UIEditCtrl*>(windows.GetFocusEdit());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength, 20u);
    field->maxLength = 40;  // a longer text than the line takes is still cut in the packet
    field->SetText(c.text);
    box->SendMsg(nullptr, WindowMsg::Command, c.button);
    if (c.packet) {
      testsupport::ByteString use = testsupport::HexBytes(c.packet);
      use.resize(31, 0);
      EXPECT_TRUE(server.Expect(use)) << server.LastError();
    }
  }
  EXPECT_TRUE(server.ReadAvailable().empty()) << "Cancel sent nothing";
  // Each window took itself away: the frame's sweep leaves none.
  windows.ProcessInput(client.GetShell().modeContext.mouse);
  EXPECT_EQ(windows.GetWindow(WindowId::GraffitiStringBox), nullptr);
}

// "/hi" whispers the greeting to every friend at once: the same line to each
// is no repeated chat, and the results of those whispers come back without a
// chat line each, every one lowering the count the greeting raised.
TEST_F(ClientGamePlayTest, TheGreetingWhispersEveryFriendAndItsResultsComeBackQuietly) {
  CClientState& state = client.State();
  for (const char* name : {"Mira", "Oren", "Tasha"}) {
    MemberInfo friendRecord;
    friendRecord.charName = name;
    state.AddFriend(friendRecord);
  }
  int32_t code = 0;
  std::string args[3];
  state.ParseChatCommand("/hi hello", &code, args);
  ASSERT_EQ(code, 149);
  game->RunSlashCommand(code, args);

  for (const char* name : {"Mira", "Oren", "Tasha"}) {
    const testsupport::ByteString head = server.Read(4);
    ASSERT_EQ(head.size(), 4u) << "no whisper to " << name;
    EXPECT_EQ(head[0] | head[1] << 8, 0x0096);
    const testsupport::ByteString body = server.Read(size_t(head[2] | head[3] << 8) - 4);
    ASSERT_GE(body.size(), 24u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data())), name);
    EXPECT_NE(std::string(body.begin() + 24, body.end()).find("(Hi) hello"), std::string::npos) << name;
  }
  EXPECT_EQ(state.PendingWhisperCount(), 3);

  // The results: "not online" for each of them.
  auto& handlers = *dynamic_cast<ClientMapHandlers*>(&client.GameContext().packets);
  const std::vector<uint8_t> notOnline = {0xDF, 0x09, 1, 0, 0, 0, 0};
  for (int left = 2; left >= 0; --left) {
    ASSERT_TRUE(handlers.Handle(notOnline.data(), notOnline.size()));
    EXPECT_EQ(state.PendingWhisperCount(), left);
  }
}

// The actor menu and the equipment window reach what the client holds: a
// friend request goes out with the menu's name, a one-to-one chat window opens
// for a name, taking off a worn item names its inventory entry, and the count
// window of a chat ban opens where the menu puts it.
TEST_F(ClientGamePlayTest, ActorMenuAndEquipmentRequestsUseTheClientsWindowsAndLists) {
  CMode* running = client.GetShell().modes.currentMode;
  UIWindowMgr& windows = client.WindowManager();

  // Menu code 21: the friend request with the menu's target name.
  game->menuCodes = {21};
  game->menuTargetName = "Mira";
  running->SendMsg(24, 0, 0, 0, 0);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(
      "02 02 4D 69 72 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")))
      << server.LastError();

  // The one-to-one chat window of a name, kept by the window manager.
  context->play->OpenWhisperWindow("Mira", "", "");
  EXPECT_NE(windows.FindWhisperWnd("Mira"), nullptr);

  // The chat-ban count window at (200, 200) on a 480-pixel-high screen.
  context->play->OpenCountWindow(152, "minutes?");
  UICntWnd* count = nullptr;
  for (UIWindow* window : windows.Windows())
    if (auto* found = dynamic_cast<UICntWnd*>(window)) count = found;
  ASSERT_NE(count, nullptr);
  const int at = 200 * windows.Context().screen.Height() / 480;
  EXPECT_EQ(count->GetX(), at);
  EXPECT_EQ(count->GetY(), at);

  // Taking off the item worn in slot 2 names its inventory entry (5); an
  // empty slot sends nothing.
  ITEM_INSTANCE worn;
  worn.index = 5, worn.count = 1;
  client.State().SetEquipSlotRecord(2, worn);
  EXPECT_EQ(running->SendMsg(20, 2, 0, 0, 0), 1);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("AB 00 05 00"))) << server.LastError();
  game->unequipRequestTime = 0;
  EXPECT_EQ(running->SendMsg(20, 3, 0, 0, 0), 0);
}

// The pop-up menu (18) in the running client, filled as its callers fill it
// for the game mode: items of 14 pixels and separators of 7; a release on a
// separator chooses nothing, one on an item below it reports the item's
// number without the separator to the mode, which runs that line's code (21:
// the friend request with the menu's target name) and the menu closes.
TEST_F(ClientGamePlayTest, ThePopUpMenuReportsTheChosenItemToTheGameMode) {
  UIWindowMgr& windows = client.WindowManager();
  game->menuCodes = {20, 21};
  game->menuTargetName = "Mira";
  auto* menu = dynamic_cast<UIMenuWnd*>(windows.MakeWindow(WindowId::Menu));
  ASSERT_NE(menu, nullptr);
  menu->SendMsg(nullptr, WindowMsg::Clear);
  menu->SendMsg(nullptr, WindowMsg::SetTarget, UIMenuWnd::kModeOwner, 0);
  menu->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("whisper"));
  menu->SendMsg(nullptr, WindowMsg::AddSeparator);
  menu->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("add friend"));
  menu->SendMsg(nullptr, WindowMsg::FitMenu);
  EXPECT_EQ(menu->GetHeight(), 14 + 7 + 14);
  EXPECT_GE(menu->GetWidth(), 26);
  menu->OnLBtnUp(5, 14 + 3);  // the separator
  ASSERT_EQ(windows.GetWindow(WindowId::Menu), menu);
  menu->OnLBtnUp(5, 14 + 7 + 5);  // the second item
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(
      "02 02 4D 69 72 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")))
      << server.LastError();
  EXPECT_EQ(windows.GetWindow(WindowId::Menu), nullptr);
}

// The right-click menu of a whisper window answers the game mode, which keeps
// the partner's name for it: the first line saves the conversation under
// "Whisper", the second asks the partner to be a friend; the menu closes.
TEST_F(ClientGamePlayTest, TheWhisperWindowsMenuSavesTheTalkAndAsksForFriendship) {
  UIWindowMgr& windows = client.WindowManager();
  context->play->OpenWhisperWindow("Mira", "", "");
  UIWindow* whisper = windows.FindWhisperWnd("Mira");
  ASSERT_NE(whisper, nullptr);
  whisper->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>("Mira : hello"), 0x222222);
  const auto choose = [&](int row) {
    whisper->SendMsg(nullptr, WindowMsg::OpenMenu);
    auto* menu = dynamic_cast<UIMenuWnd*>(windows.GetWindow(WindowId::Menu));
    ASSERT_NE(menu, nullptr);
    menu->OnLBtnUp(5, 14 * row + 5);
    EXPECT_EQ(windows.GetWindow(WindowId::Menu), nullptr);
  };
  choose(0);
  std::ifstream saved(dir.Path() + "/Whisper/Mira.txt", std::ios::binary);
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_EQ(text.str(), "Mira : hello\r\n");
  choose(1);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(
      "02 02 4D 69 72 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")))
      << server.LastError();
}

// The shortcut bar uses a skill at the target kind of the skill's record: a
// skill aimed at a ground cell waits for the click of that kind.
TEST_F(ClientGamePlayTest, ShortcutSkillsWaitForTheTargetKindOfTheirRecord) {
  state::SkillEntry storm;
  storm.skillId = 21, storm.level = 3, storm.targetType = 2;
  client.State().Skills().lists.PutPlayer(storm, true);
  ClientShortcutData bar(client.State(), [this] { return game; }, [] { return 0u; });
  bar.UseSkill(21, 3);
  EXPECT_EQ(game->inputMode, 1);
  EXPECT_EQ(game->pendingSkillId, 21);
}

// "/showname" copies its new value into the name plates' bold and
// short-layout flags (on service type 0), and "/stateinfo" switched off
// hides the state-icon balloon.
TEST_F(ClientGamePlayTest, NameDisplayAndStateInfoCommandsReachTheOverlay) {
  auto* overlay = dynamic_cast<ClientGameOverlay*>(context->overlays);
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(context->slash, nullptr);
  CommandToggles* toggles = context->slash->Toggles();
  ASSERT_NE(toggles, nullptr);
  for (int i = 0; i < 2; ++i) {
    game->RunSlashCommand(106, nullptr);
    const bool on = toggles->Get(CmdSwitch::kShowName) != 0;
    EXPECT_EQ(overlay->Plates().bold, on) << i;
    EXPECT_EQ(overlay->Plates().shortLayout, on) << i;
  }
  if (!toggles->On(CmdSwitch::kStateInfo)) game->RunSlashCommand(199, nullptr);
  TipBalloon* balloon = overlay->StateBalloon(true);
  ASSERT_NE(balloon, nullptr);
  balloon->Show(true);
  EXPECT_TRUE(overlay->StateBalloonShown());
  game->RunSlashCommand(199, nullptr);
  EXPECT_FALSE(toggles->On(CmdSwitch::kStateInfo));
  EXPECT_FALSE(overlay->StateBalloonShown());
}

// The name plates take their settings from the client-info file's service
// type before the first plate is made: on service type 1 the names are
// written at size 12, neither bold nor in the short layout, with the "(%s)"
// party form of the other services; the settings stay for the run.
TEST_F(ClientGamePlayTest, NamePlatesTakeTheServiceTypesSettings) {
  auto* overlay = dynamic_cast<ClientGameOverlay*>(context->overlays);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Plates().fontSize, 13);  // service type 0's until a plate is made
  client.ClientInfo().languageType = 1;
  NameBalloon* plate = overlay->Balloon(0, 0);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(overlay->Plates().serviceType, 1);
  EXPECT_EQ(overlay->Plates().fontSize, 12);
  EXPECT_FALSE(overlay->Plates().bold);
  EXPECT_FALSE(overlay->Plates().shortLayout);
  CActorNameCard card;
  card.texts = {"Mira", "Wanderers", "", "", "", ""};
  plate->SetNameCard(card, false, 0);
  UINameBalloonText* text = nullptr;
  for (UIWindow* w : client.WindowManager().Windows())
    if (auto* found = dynamic_cast<UINameBalloonText*>(w)) text = found;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Lines(), (std::vector<std::string>{"Mira (Wanderers)"}));
  client.ClientInfo().languageType = 0;
  overlay->Balloon(1, 0);
  EXPECT_EQ(overlay->Plates().fontSize, 12);
}

// The state balloon deleted by a map change is made again: a window made
// since (often at the old balloon's address) is neither taken for it nor
// shown or filled through it.
TEST_F(ClientGamePlayTest, TheStateBalloonDeletedByAMapChangeIsMadeAgain) {
  auto* overlay = dynamic_cast<ClientGameOverlay*>(context->overlays);
  ASSERT_NE(overlay, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  ASSERT_NE(overlay->StateBalloon(true), nullptr);
  windows.RemoveWindowsOnMapChange();
  auto* later = new UITransBalloonText();
  later->Create(50, 50);
  windows.AddWindow(later);
  later->SetShow(false);
  EXPECT_FALSE(overlay->StateBalloonShown());
  EXPECT_EQ(overlay->StateBalloon(false), nullptr);
  TipBalloon* balloon = overlay->StateBalloon(true);
  ASSERT_NE(balloon, nullptr);
  balloon->AddLine("state");
  balloon->Show(true);
  EXPECT_TRUE(later->Lines().empty()) << "the balloon's line went into a later window";
  EXPECT_FALSE(later->IsShown());
  EXPECT_TRUE(overlay->StateBalloonShown());
}

// The minimap box takes the saved minimap colour, translucent until the
// minimap hot key makes it opaque.
TEST_F(ClientGamePlayTest, TheMinimapBoxTakesTheSavedMinimapColour) {
  auto* overlay = dynamic_cast<ClientGameOverlay*>(context->overlays);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->MinimapColour(), 0xAAFFFFFFu);
  client.WindowManager().SetLayoutValue("M_MINIMAPARGB", static_cast<int32_t>(0xFFFFFFFFu));
  EXPECT_EQ(overlay->MinimapColour(), 0xFFFFFFFFu);
}

// The mileage panel follows the client state's record: the service's notice
// (0x0A15) hides it and ends the notice kept for the next map, a later
// request shows it by the toggle, and "/mileage" clears the toggle for good;
// an active notice brings the panel back when a map is entered.
TEST_F(ClientGamePlayTest, TheMileagePanelFollowsTheClientStatesRecord) {
  UIWindowMgr& windows = client.WindowManager();
  const uint8_t notice[] = {0x15, 0x0A, 0x01, 0x02, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00};
  client.State().Mileage().notice = {1, 3, 0, 1};
  context->packets.Handle(notice, sizeof notice);
  UIWindow* panel = windows.GetWindow(267);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FALSE(client.State().Mileage().Active());
  windows.MakeWindow(267);
  EXPECT_TRUE(panel->IsShown()) << "shown by the toggle (1 at start)";
  game->RunSlashCommand(217, nullptr);
  EXPECT_EQ(client.State().Mileage().windowToggle, 0);
  EXPECT_FALSE(panel->IsShown());
  windows.MakeWindow(267);
  EXPECT_FALSE(panel->IsShown());

  windows.DeleteWindow(267);
  client.State().Mileage().notice = {1, 3, 0, 1};
  game->InitMapState();
  EXPECT_NE(windows.GetWindow(267), nullptr) << "the active notice reopens the panel";
  EXPECT_FALSE(client.State().Mileage().Active());
}

// A map change brings back the achievement tracker (271) while an
// achievement is traced, and the graphic settings (305, listed with window 57)
// while the machine is short of memory, opens them by itself and runs at the
// lowest sprite and texture detail; the item window comes back by its own
// switch in every case.
TEST_F(ClientGamePlayTest, TheTrackerAndTheGraphicSettingsComeBackAfterAMapChangeByTheirRules) {
  UIWindowMgr& windows = client.WindowManager();
  CClientState& state = client.State();
  ClientContents* contents = ContentsOf(state);
  ASSERT_NE(contents, nullptr);
  windows.SetLayoutValue("ITEMWNDINFO.SHOW", 1);
  state.Options().game.m_bAutoOpenDetailWindowIfLowMemory = 1;
  struct Case {
    bool traced;
    int32_t lowMemory;
    int32_t textureMode;
    bool tracker, settings;
  };
  const Case cases[] = {
      {false, 0, 2, false, false},
      {true, 0, 2, true, false},
      {false, 1, 2, false, true},
      {true, 1, 2, true, true},
      {false, 1, 1, false, false},  // a higher texture detail: no settings window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "traced " << c.traced << " low memory " << c.lowMemory << " texture "
                                    << c.textureMode);
    if (contents->Progress().Tracked().empty() == c.traced)
      contents->Progress().ToggleTrackedAchievement(
          101, [](int32_t) { return state::AchievementDescription{"First steps", 0, {}}; });
    ASSERT_EQ(contents->Progress().Tracked().empty(), !c.traced);
    state.m_playStart.lowMemory = c.lowMemory;
    state.Display().spriteMode = 2;
    state.Display().textureMode = c.textureMode;
    ASSERT_NE(windows.MakeWindow(WindowId::Item), nullptr);
    ASSERT_NE(windows.MakeWindow(WindowId::AchievementTracing), nullptr);
    ASSERT_NE(windows.MakeWindow(WindowId::GraphicSetting), nullptr);
    auto* other = new UIWindow();
    other->Create(10, 10);
    other->SetId(57);
    windows.AddWindow(other);
    game->InitMapState();
    EXPECT_NE(windows.GetWindow(WindowId::Item), nullptr);
    EXPECT_EQ(windows.GetWindow(WindowId::AchievementTracing) != nullptr, c.tracker);
    EXPECT_EQ(windows.GetWindow(WindowId::GraphicSetting) != nullptr, c.settings);
    const std::vector<int>& listed = windows.ReopenIds();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), 57) != listed.end(), c.settings);
    windows.OnProcess();
  }
}

// The guild's master (the guild record's character id) filed beside the
// player of the same guild is told to the map server once, with 0x0BB0.
TEST_F(ClientGamePlayTest, TheGuildMasterNearThePlayerIsToldToTheServer) {
  client.State().Guild().SetMasterId(150009, 150001);
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player, nullptr);
  world->player->guildId = 77;
  auto made = std::make_unique<CPc>(world->ObjectsContext());
  made->gid = 2000009;
  made->charId = 150009;
  made->guildId = 77;
  world->AddActor(std::move(made));
  world->TrackActorAt(2000009, world->player->pos.x + 5.0f, world->player->pos.z);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B0 0B F9 49 02 00 01 00 01"))) << server.LastError();
  world->RemoveActor(2000009);
}

// A member listed in the guild's roster gives the guild's id to its actor in
// the world, and the expulsion of that member takes it away again.
TEST_F(ClientGamePlayTest, GuildMembersInViewCarryTheGuildsId) {
  client.State().Guild().guildId = 77;
  client.State().Guild().infoReceived = true;  // a removal counts only once the guild's information has come
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  auto made = std::make_unique<CPc>(world->ObjectsContext());
  made->gid = 2000009;
  made->charId = 150009;
  CGameActor* member = made.get();
  world->AddActor(std::move(made));
  // 0x0154: one 104-byte entry (account, character, five shorts, experience,
  // online, position, a 50-byte memo, a 24-byte name).
  std::vector<uint8_t> roster(4 + 104, 0);
  roster[0] = 0x54, roster[1] = 0x01, roster[2] = uint8_t(roster.size());
  for (int i = 0; i < 4; ++i) roster[4 + i] = uint8_t(2000009 >> (8 * i)), roster[8 + i] = uint8_t(150009 >> (8 * i));
  ASSERT_TRUE(context->packets.Handle(roster.data(), roster.size()));
  EXPECT_EQ(member->GetGuildId(), 77);
  // 0x0A82: a 40-byte reason, then the character id.
  std::vector<uint8_t> expelled(46, 0);
  expelled[0] = 0x82, expelled[1] = 0x0A;
  for (int i = 0; i < 4; ++i) expelled[42 + i] = uint8_t(150009 >> (8 * i));
  ASSERT_TRUE(context->packets.Handle(expelled.data(), expelled.size()));
  EXPECT_EQ(member->GetGuildId(), 0);
  EXPECT_TRUE(client.State().Guild().members.empty());
  world->RemoveActor(2000009);
}

// An emblem received whole for any guild is told to the emblem windows over
// the actors (message 60 with the guild's id), which redraw it.
TEST_F(ClientGamePlayTest, AReceivedEmblemReachesTheEmblemWindows) {
  struct Recorder : UIWindow {
    std::vector<intptr_t>* refreshed = nullptr;
    intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
      if (message == WindowMsg::Refresh) refreshed->push_back(a1);
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
  };
  // An emblem window of the manager's, as the overlay makes them.
  std::vector<intptr_t> refreshed;
  UIWindowMgr& windows = client.WindowManager();
  auto* emblem = new Recorder;
  emblem->refreshed = &refreshed;
  windows.Adopt(emblem);
  emblem->Create(24, 24);
  windows.AddWindowAtBottom(emblem);
  game->ops.emblemWindows.push_back(emblem);
  // 0x0B36: kind, guild id, version, then the bytes of a piece.
  auto piece = [this](uint16_t kind, std::string_view bytes) {
    std::vector<uint8_t> p = {0x36, 0x0B, 0, 0, uint8_t(kind), 0, 88, 0, 0, 0, 2, 0, 0, 0};
    p.insert(p.end(), bytes.begin(), bytes.end());
    p[2] = uint8_t(p.size());
    ASSERT_TRUE(context->packets.Handle(p.data(), p.size()));
  };
  piece(0, "");
  piece(1, "BM a small emblem");
  EXPECT_TRUE(refreshed.empty());
  piece(2, "");
  EXPECT_EQ(refreshed, (std::vector<intptr_t>{88}));
  // Deleted by the manager, it is told nothing more and leaves the list.
  windows.PostDeleteWindow(emblem);
  windows.ProcessInput(client.GetShell().modeContext.mouse);
  piece(0, "");
  piece(1, "BM another emblem");
  piece(2, "");
  EXPECT_EQ(refreshed, (std::vector<intptr_t>{88}));
  EXPECT_TRUE(game->ops.emblemWindows.empty());
}

// The same through the map server's packets: the player's guild basics
// (0x016C), the guild's information naming its master by character number
// (0x0B7B), and the master coming into sight on the player's cell (0x09FF,
// her guild and character number in it).
TEST_F(ClientGamePlayTest, TheGuildPacketsNameTheMasterWhoseApproachIsToldToTheServer) {
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player, nullptr);
  const CellPos cell = CellSpace(world->attr).WorldToCell(world->player->pos.x, world->player->pos.z);
  const int cellX = cell.x, cellY = cell.y;
  testsupport::ByteString basics;
  testsupport::PutU16(basics, 0x016C);
  testsupport::PutU32(basics, 77);  // guild
  testsupport::PutU32(basics, 1);   // emblem
  testsupport::PutU32(basics, 0);   // rights
  basics.resize(43, 0);             // not the master, and the unused rest
  testsupport::ByteString info;
  testsupport::PutU16(info, 0x0B7B);
  testsupport::PutU32(info, 77);
  for (int n = 0; n < 10; ++n) testsupport::PutU32(info, n == 1 ? 2 : 1);  // numbers, then the emblem
  for (const char* text : {"Lanterns", ""}) {
    const size_t at = info.size();
    info.resize(at + (*text ? 24 : 20), 0);
    std::copy(text, text + std::strlen(text), info.begin() + long(at));
  }
  testsupport::PutU32(info, 150009);
  info.resize(118, 0);
  std::copy_n("Mira", 4, info.begin() + 94);
  testsupport::ByteString seen(84, 0);
  seen[0] = 0xFF, seen[1] = 0x09, seen[2] = 88, seen[4] = 0;  // a player character
  auto put32 = [&seen](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) seen[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  put32(5, 2000009);
  put32(9, 150009);
  seen[13] = 150;
  seen[23] = 0xB4, seen[24] = 0x0F;  // job 4020
  put32(49, 77);
  seen[53] = 1;
  seen[63] = uint8_t(cellX >> 2), seen[64] = uint8_t((cellX & 3) << 6 | (cellY >> 4 & 0x3F));
  seen[65] = uint8_t((cellY & 15) << 4);
  seen[66] = seen[67] = 5;
  seen[69] = 50;
  for (char c : std::string("Mira")) seen.push_back(uint8_t(c));
  for (const testsupport::ByteString& packet : {basics, info, seen}) ASSERT_TRUE(server.Send(packet));
  std::vector<uint8_t> buffer;
  size_t taken = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (taken < 3 && std::chrono::steady_clock::now() < deadline) {
    context->link.Poll();
    taken += DispatchQueuedPackets(context->link, context->packets, buffer);
  }
  ASSERT_EQ(taken, 3u);
  EXPECT_EQ(client.State().Guild().masterCharId, 150009u);
  EXPECT_EQ(world->player->guildId, 77);
  // The guild window's page requests (0x014F) may come first.
  const testsupport::ByteString notice = testsupport::HexBytes("B0 0B F9 49 02 00 01 00 01");
  testsupport::ByteString sent;
  const auto sendDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::search(sent.begin(), sent.end(), notice.begin(), notice.end()) == sent.end() &&
         std::chrono::steady_clock::now() < sendDeadline) {
    const testsupport::ByteString more = server.ReadAvailable();
    sent.insert(sent.end(), more.begin(), more.end());
  }
  EXPECT_NE(std::search(sent.begin(), sent.end(), notice.begin(), notice.end()), sent.end());
}

// A skill on the bar is learned at the level of its owner's record (the
// player's, a companion's or the guild's); the use level the bar keeps for it
// is the one its level table holds (0: the bar takes the record's level at
// its next refresh), and only the player's own skills keep their cooling
// overlays.
TEST_F(ClientGamePlayTest, ShortcutSkillsReadTheLevelOfTheirOwner) {
  state::SkillListRecord& lists = client.State().Skills().lists;
  auto record = [](int32_t id, int32_t level) {
    state::SkillEntry e;
    e.skillId = id, e.level = level, e.targetType = 1;
    return e;
  };
  lists.PutCompanion(state::SkillOwner::Mercenary, record(8201, 4));
  lists.PutCompanion(state::SkillOwner::Homunculus, record(8030, 5));
  lists.PutPlayer(record(28, 9), true);
  lists.PutPlayer(record(29, 4), true);
  lists.PutGuild(record(10005, 2));
  client.State().Skills().playerSkillLevels.assign(6501, 0);
  client.State().Skills().playerSkillLevels[28] = 3;  // chosen by the player
  client.State().Companions().homunSkillLevels.assign(61, 0);
  client.State().Guild().skillLevels.assign(20, 0);
  client.State().SetHomunSkillLevel(8030, 2);
  client.State().SetGuildSkillLevel(10005, 2);
  ClientShortcutData bar(client.State(), [this] { return game; }, [] { return 0u; });
  struct Case {
    const char* what;
    int32_t id, learned, own;
    bool players;
  } cases[] = {
      {"a mercenary's skill", 8201, 4, 0, false},
      {"a homunculus skill at a chosen level", 8030, 5, 2, false},
      {"the player's skill at a chosen level", 28, 9, 3, true},
      {"the player's skill with no level to choose", 29, 4, 0, true},
      {"a guild skill", 10005, 2, 2, false},
      {"a skill nobody has", 30, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ui::ShortcutSkill skill = bar.Skill(c.id, 2);
    EXPECT_EQ(skill.learnedLevel, c.learned);
    EXPECT_EQ(skill.valid, c.learned > 0);
    EXPECT_EQ(skill.ownLevel, c.own);
    EXPECT_EQ(skill.players, c.players);
  }
}

// Status 152's aura goes by the level of the player's record of skill 441
// (479 once skill 2589 is learnt), not by the use-level table, which keeps
// nothing for skills whose level is not chosen.
TEST_F(ClientGamePlayTest, TheLevelAuraReadsThePlayersSkillRecords) {
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player, nullptr);
  client.State().Skills().playerSkillLevels.assign(6501, 0);
  state::SkillListRecord& lists = client.State().Skills().lists;
  auto learn = [&](int32_t id, int32_t level) {
    state::SkillEntry e;
    e.skillId = id, e.level = level, e.targetType = 0;
    lists.PutPlayer(e, true);
  };
  struct Case {
    int32_t level441, level2589, aura;
  } cases[] = {{2, 0, 476}, {3, 1, 479}, {1, 0, 475}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aura + 100 * c.level441);
    learn(441, c.level441);
    learn(2589, c.level2589);
    world->player->ApplyStatusVisuals({{152, 0}});
    EXPECT_TRUE(world->player->HasEffect(c.aura));
    for (int32_t other = 475; other <= 484; ++other) {
      if (other == c.aura) continue;
      EXPECT_FALSE(world->player->HasEffect(other)) << other;
    }
  }
}

// A level-selectable skill is used at the level the server gives it when no
// level was chosen yet or the chosen one lies above it; a raise keeps the
// chosen level.
TEST_F(ClientGamePlayTest, LevelSelectableSkillsFollowALoweredLevel) {
  std::string error;
  if (!client.State().m_luaBridge) client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
  client.State().m_luaBridge->Open();
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk("function IsLevelUseSkill(id) return id == 28 end", "skills", &error))
      << error;
  std::vector<int32_t>& levels = client.State().Skills().playerSkillLevels;
  levels.assign(6501, 0);
  auto deliver = [this](uint16_t skill, uint16_t level, uint16_t packetId) {
    // 0x0111: id, target type, level, SP, range, a 24-byte name, upgradable;
    // 0x07E1: id, target type, level, SP, range, upgradable.
    std::vector<uint8_t> p(packetId == 0x0111 ? 39 : 15, 0);
    p[0] = uint8_t(packetId), p[1] = uint8_t(packetId >> 8), p[2] = uint8_t(skill), p[3] = uint8_t(skill >> 8);
    p[8] = uint8_t(level), p[9] = uint8_t(level >> 8);
    ASSERT_TRUE(context->packets.Handle(p.data(), p.size()));
  };
  struct Step {
    uint16_t skill, level, packetId;
    int32_t chosen;
  } steps[] = {
      {28, 10, 0x0111, 10},  // nothing chosen yet: the new level
      {28, 5, 0x07E1, 5},    // lowered below the chosen level
      {28, 9, 0x07E1, 5},    // raised: the choice stays
      {29, 4, 0x0111, 0},    // not level-selectable
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.level);
    deliver(step.skill, step.level, step.packetId);
    EXPECT_EQ(levels[step.skill], step.chosen);
  }
  EXPECT_EQ(client.State().Skills().lists.SelectedLevel(28), 5);
}

// A skill list leaves the use level the player chose for a level-selectable
// skill (the choice follows the skill only when the skill drops below it)
// and keeps no use level for a skill whose level is not chosen: the bar
// then uses that skill at its record's level, and the character's saved use
// levels hold the choice alone.
TEST_F(ClientGamePlayTest, ASkillListKeepsTheUseLevelThePlayerChose) {
  std::string error;
  if (!client.State().m_luaBridge) client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
  client.State().m_luaBridge->Open();
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk("function IsLevelUseSkill(id) return id == 28 end", "skills", &error))
      << error;
  client.State().Skills().skillLists.byJob.clear();
  for (const auto& [id, cell] : {std::pair{28, 0}, std::pair{29, 1}}) {
    script::SkillListEntry declared;
    declared.skillId = id, declared.name = id == 28 ? "AL_HEAL" : "AL_INCAGI";
    declared.treePosition = cell, declared.maxLevel = 12, declared.learnable = 1;
    client.State().Skills().skillLists.AddSkill(0, declared);
  }
  client.State().Skills().playerSkillLevels.assign(6501, 0);
  // 0x010F: skills 28 and 29 in 37-byte entries.
  auto list = [this](uint16_t heal) {
    std::vector<uint8_t> p(4 + 2 * 37, 0);
    p[0] = 0x0F, p[1] = 0x01, p[2] = uint8_t(p.size());
    for (const auto& [at, id, level] : {std::tuple{4, 28, heal}, std::tuple{41, 29, uint16_t(4)}}) {
      p[size_t(at)] = uint8_t(id), p[size_t(at) + 2] = 1, p[size_t(at) + 6] = uint8_t(level);
      p[size_t(at) + 8] = 10, p[size_t(at) + 10] = 1;
    }
    ASSERT_TRUE(context->packets.Handle(p.data(), p.size()));
  };
  const CClientState& state = client.State();
  const state::SkillListRecord& lists = state.Skills().lists;
  list(10);
  EXPECT_EQ(state.GetSkillLevel(28), 10) << "nothing chosen yet: the skill's level";
  EXPECT_EQ(lists.SelectedLevel(28), 10);

  // The player takes the level down to 3 with the skill window's arrow.
  UIWindow* window = client.WindowManager().MakeWindow(WindowId::NewSkillList);
  ASSERT_NE(window, nullptr);
  for (int press = 0; press < 7; ++press) window->SendMsg(nullptr, WindowMsg::Command, 0);
  ASSERT_EQ(state.GetSkillLevel(28), 3);

  ClientShortcutData bar(client.State(), [this] { return game; }, [] { return 0u; });
  // The character data's owners, as its save walks the tree.
  web::CharacterDataOwners& saves = dynamic_cast<ClientWebServices&>(client.Environment().web);
  struct Case {
    uint16_t listed;
    int32_t chosen;
  } cases[] = {
      {10, 3},  // the same level again
      {12, 3},  // raised
      {2, 2},   // below the choice: the choice follows
      {9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    list(c.listed);
    EXPECT_EQ(lists.Player(28).level, c.listed);
    EXPECT_EQ(state.GetSkillLevel(28), c.chosen);
    EXPECT_EQ(lists.SelectedLevel(28), c.chosen);
    EXPECT_EQ(state.GetSkillLevel(29), 0);
    const ui::ShortcutSkill other = bar.Skill(29, 1);
    EXPECT_TRUE(other.players);
    EXPECT_EQ(other.learnedLevel, 4);
    EXPECT_EQ(other.ownLevel, 0) << "the bar uses it at its record's level";
    const std::vector<std::pair<int32_t, int32_t>> saved = saves.TreeSkillLevels();
    EXPECT_EQ(saved, (std::vector<std::pair<int32_t, int32_t>>{{28, c.chosen}, {29, 0}}));
  }
}

// New skill points (0x00B0, kind 12) while the player plans levels in the
// skill tree: the tree drops the plan and shows the points the server gave,
// and the open shortcut bar rebuilds from the player's skills too (a skill
// slot without a level takes the skill's learned one again).
TEST_F(ClientGamePlayTest, NewSkillPointsDropThePlanAndRebuildTheSkillWindows) {
  std::string error;
  if (!client.State().m_luaBridge) client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
  client.State().m_luaBridge->Open();
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk("function IsLevelUseSkill(id) return false end", "skills", &error))
      << error;
  client.State().Skills().skillLists.byJob.clear();
  script::SkillListEntry declared;
  declared.skillId = 28, declared.name = "AL_HEAL", declared.treePosition = 0, declared.maxLevel = 10;
  declared.learnable = 1;
  client.State().Skills().skillLists.AddSkill(0, declared);
  client.State().Skills().playerSkillLevels.assign(6501, 0);
  client.State().Options().saved.isSimpleSkillWnd = 0;  // the tree layout
  // 0x010F: skill 28 at level 1, raisable (its 37-byte entry's last byte).
  std::vector<uint8_t> list(4 + 37, 0);
  list[0] = 0x0F, list[1] = 0x01, list[2] = uint8_t(list.size());
  list[4] = 28, list[6] = 1, list[10] = 1, list[12] = 10, list[14] = 1, list[40] = 1;
  ASSERT_TRUE(context->packets.Handle(list.data(), list.size()));
  auto points = [this](uint8_t value) {
    const std::vector<uint8_t> p{0xB0, 0x00, 12, 0x00, value, 0, 0, 0};
    ASSERT_TRUE(context->packets.Handle(p.data(), p.size()));
  };
  points(3);
  ASSERT_EQ(client.State().Skills().skillPoints, 3);

  UIWindowMgr& windows = client.WindowManager();
  auto* tree = dynamic_cast<UINewSkillListWnd*>(windows.MakeWindow(WindowId::NewSkillList));
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->TreeLayout());
  ASSERT_NE(windows.MakeWindow(WindowId::Shortcut), nullptr);
  // The cell of skill 28, clicked: one point of the three is planned.
  const int x = 76 + 12, y = 44 + 12;
  ASSERT_EQ(tree->HitTestCell(x, y), 0);
  tree->OnMouseHover(x, y);
  tree->OnLBtnUp(x, y);
  ASSERT_TRUE(tree->Planning());
  ASSERT_EQ(tree->RemainingPoints(), 2);
  ASSERT_EQ(tree->PlannedLevel(28), 2);
  ShortcutSlot& slot = client.State().Skills().shortcutBar[0];
  slot = ShortcutSlot{1, 28, 0};

  points(5);
  EXPECT_EQ(client.State().Skills().skillPoints, 5);
  EXPECT_FALSE(tree->Planning()) << "the plan is dropped";
  EXPECT_TRUE(tree->Plan().empty());
  EXPECT_EQ(tree->RemainingPoints(), 5);
  EXPECT_EQ(tree->PointText().find('^'), std::string::npos) << tree->PointText();
  EXPECT_TRUE(tree->PointText().ends_with("5")) << tree->PointText();
  EXPECT_EQ(slot.value, 1) << "the shortcut bar rebuilt";
  windows.DeleteWindow(WindowId::NewSkillList);
  windows.DeleteWindow(WindowId::Shortcut);
  windows.ProcessInput(client.GetShell().mouse);
}

// The skill packets in the running client: a list fills the lists of the
// owner its packet names (a companion's id in the player's list stays the
// player's; id 0 is left out), a companion's list is replaced whole (an empty
// one empties it), a single update goes to the owner of its id and keeps the
// record's name, skill 336 raises its flag, and a removal takes an extra
// skill away.
TEST_F(ClientGamePlayTest, SkillPacketsFillTheListsOfTheirOwners) {
  using state::SkillOwner;
  const state::SkillListRecord& lists = client.State().Skills().lists;
  auto put = [](std::vector<uint8_t>& p, size_t at, uint32_t value, int width) {
    if (p.size() < at + size_t(width)) p.resize(at + size_t(width), 0);
    for (int i = 0; i < width; ++i) p[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
  };
  struct Skill {
    uint16_t id, level, spCost, baseLevel;
  };
  // The older lists: 37-byte entries (a 24-byte name that is not read, the
  // upgradable flag at 36); the newer one 15-byte records with a base level.
  auto list = [&](uint16_t packetId, std::initializer_list<Skill> skills) {
    const bool newer = packetId == 0x0B32;
    const size_t size = newer ? 15 : 37;
    std::vector<uint8_t> p;
    put(p, 0, packetId, 2);
    size_t at = 4;
    for (const Skill& k : skills) {
      put(p, at, k.id, 2), put(p, at + 2, 1, 4), put(p, at + 6, k.level, 2), put(p, at + 8, k.spCost, 2);
      put(p, at + 10, 1, 2);
      if (newer) put(p, at + 12, 1, 1), put(p, at + 13, k.baseLevel, 2);
      else put(p, at + 12, 'x', 1), put(p, at + 36, 1, 1);
      at += size;
    }
    put(p, 2, uint32_t(at), 2);
    return p;
  };
  // 0x0111 (a name at 14, the flag at 38) and 0x07E1 (the flag at 14).
  auto single = [&](uint16_t packetId, const Skill& k) {
    std::vector<uint8_t> p(packetId == 0x0111 ? 39 : 15, 0);
    put(p, 0, packetId, 2), put(p, 2, k.id, 2), put(p, 4, 1, 4), put(p, 8, k.level, 2), put(p, 10, k.spCost, 2);
    return p;
  };
  auto handle = [this](const std::vector<uint8_t>& p) { ASSERT_TRUE(context->packets.Handle(p.data(), p.size())); };

  handle(list(0x010F, {{28, 4, 12, 0}, {8001, 2, 5, 0}, {0, 9, 9, 0}}));
  EXPECT_EQ(lists.Player(28).level, 4);
  EXPECT_EQ(lists.Player(28).baseLevel, 4);  // the older entries' base level is the level
  EXPECT_EQ(lists.Player(8001).level, 2);
  EXPECT_TRUE(lists.Companion(SkillOwner::Homunculus).empty());
  EXPECT_FALSE(lists.Player(0).Valid());

  handle(list(0x0B32, {{29, 3, 7, 5}}));
  EXPECT_EQ(lists.Player(29).level, 3);
  EXPECT_EQ(lists.Player(29).baseLevel, 5);
  EXPECT_EQ(lists.Player(28).level, 4);  // a list adds to the player's set, it does not replace it

  handle(list(0x0235, {{8002, 1, 10, 0}}));
  ASSERT_EQ(lists.Companion(SkillOwner::Homunculus).size(), 1u);
  handle(list(0x0235, {}));
  EXPECT_TRUE(lists.Companion(SkillOwner::Homunculus).empty());

  handle(list(0x029D, {{8205, 1, 20, 0}}));
  ASSERT_EQ(lists.Companion(SkillOwner::Mercenary).size(), 1u);
  const std::string idName = lists.Companion(SkillOwner::Mercenary)[0].idName;
  handle(single(0x07E1, {8205, 6, 30, 0}));
  ASSERT_EQ(lists.Companion(SkillOwner::Mercenary).size(), 1u);
  EXPECT_EQ(lists.Companion(SkillOwner::Mercenary)[0].level, 6);
  EXPECT_EQ(lists.Companion(SkillOwner::Mercenary)[0].spCost, 30);
  EXPECT_EQ(lists.Companion(SkillOwner::Mercenary)[0].idName, idName);
  EXPECT_FALSE(lists.Player(8205).Valid());

  EXPECT_FALSE(lists.partnerSkillGained);
  handle(single(0x0111, {336, 1, 15, 0}));
  EXPECT_TRUE(lists.partnerSkillGained);
  EXPECT_EQ(lists.Player(336).level, 1);

  handle({0x41, 0x04, 28, 0});
  EXPECT_FALSE(lists.Player(28).Valid());
  EXPECT_EQ(lists.Player(29).level, 3);
}

// A tree skill raised by a single add (3 -> 5) remembers its old level; the
// next whole list settles that memory before the skill is stored: a listed
// level between the two keeps the raised one and the raise then counts from
// the listed level, the old level or one above the raise forgets it, and the
// raised level or one below the old one leave it. A later removal puts the
// tree skill back to the level the memory holds.
TEST_F(ClientGamePlayTest, ASkillListSettlesARaiseBeforeTheSkillIsStored) {
  client.State().Skills().skillLists.byJob.clear();
  script::SkillListEntry declared;
  declared.skillId = 28;
  declared.name = "AL_HEAL";
  declared.treePosition = 3;
  declared.maxLevel = 10;
  declared.learnable = 1;
  client.State().Skills().skillLists.AddSkill(0, declared);
  const state::SkillListRecord& lists = client.State().Skills().lists;
  auto handle = [this](std::vector<uint8_t> p) {
    p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
    ASSERT_TRUE(context->packets.Handle(p.data(), p.size()));
  };
  // 0x010F with one 37-byte entry; 0x0111 one skill; 0x0441 a removal.
  auto list = [&](uint16_t level) {
    std::vector<uint8_t> p(4 + 37, 0);
    p[0] = 0x0F, p[1] = 0x01, p[4] = 28, p[6] = 1, p[10] = uint8_t(level), p[11] = uint8_t(level >> 8);
    handle(p);
  };
  auto add = [this](uint16_t level) {
    std::vector<uint8_t> p(39, 0);
    p[0] = 0x11, p[1] = 0x01, p[2] = 28, p[4] = 1, p[8] = uint8_t(level);
    ASSERT_TRUE(context->packets.Handle(p.data(), p.size()));
  };
  auto remove = [this] {
    const uint8_t p[] = {0x41, 0x04, 28, 0};
    ASSERT_TRUE(context->packets.Handle(p, sizeof p));
  };
  // The base level is the one the packet gave (the older list and 0x0111
  // give the level); a removal leaves it.
  struct Case {
    uint16_t listed;
    int32_t stored, afterRemoval;
  } cases[] = {
      {4, 5, 4},  // between: the raised level stays, the raise now counts from 4
      {3, 3, 3},  // the old level: forgotten
      {6, 6, 6},  // above the raise: forgotten
      {5, 5, 3},  // the raised level: kept
      {2, 2, 3},  // below the old level: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    list(3);
    ASSERT_NE(lists.FindTree(28), nullptr) << "the declared skill stands on the tree";
    ASSERT_EQ(lists.FindTree(28)->level, 3);
    add(5);
    ASSERT_EQ(lists.FindTree(28)->level, 5);
    list(c.listed);
    EXPECT_EQ(lists.FindTree(28)->level, c.stored);
    EXPECT_EQ(lists.FindTree(28)->baseLevel, c.listed);
    remove();
    EXPECT_EQ(lists.FindTree(28)->level, c.afterRemoval);
    EXPECT_EQ(lists.FindTree(28)->baseLevel, c.listed);
  }
  // A skill's new values (0x010E) settle the memory as a list does.
  auto values = [this](uint16_t level) {
    std::vector<uint8_t> p(11, 0);
    p[0] = 0x0E, p[1] = 0x01, p[2] = 28, p[4] = uint8_t(level), p[5] = uint8_t(level >> 8);
    ASSERT_TRUE(context->packets.Handle(p.data(), p.size()));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("0x010E ") + std::to_string(c.listed));
    list(3);
    add(5);
    values(c.listed);
    EXPECT_EQ(lists.FindTree(28)->level, c.stored);
    remove();
    EXPECT_EQ(lists.FindTree(28)->level, c.afterRemoval);
  }
  // Raised 3 -> 5 and taken away with no list between: level 3, base level 5.
  list(3);
  add(5);
  remove();
  EXPECT_EQ(lists.FindTree(28)->level, 3);
  EXPECT_EQ(lists.FindTree(28)->baseLevel, 5);

  // The tree built anew for a job forgets the raises of the old one: a
  // removal then leaves the level the server gave.
  list(3);
  add(5);
  client.State().Services().Queries().ClearSkillTreeView();
  client.State().Skills().skillLists.AddSkill(0, declared);
  list(5);
  ASSERT_NE(lists.FindTree(28), nullptr);
  remove();
  EXPECT_EQ(lists.FindTree(28)->level, 5);
}

// With chat auto-save switched on ("/autosavechat"), an account that may keep
// a chat log (an administrator) finds its own chat line in the file.
TEST(ClientGamePlay, ChatLinesReachTheAutoSaveFile) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  roottest::WriteFieldMap(dir);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  GameModeContext context = client.GameContext();
  ASSERT_NE(context.slash, nullptr);
  ASSERT_NE(context.slash->Toggles(), nullptr);

  client.ClientInfo().adminAids = {static_cast<int32_t>(client.State().Character().accountId)};
  game->RunSlashCommand(102, nullptr);
  const std::string file = context.slash->Toggles()->chatAutoSaveFile;
  ASSERT_FALSE(file.empty());
  const std::string line = "Hero : hi";
  std::vector<uint8_t> packet = {0x8E, 0x00, static_cast<uint8_t>(4 + line.size()), 0x00};
  packet.insert(packet.end(), line.begin(), line.end());
  context.packets.Handle(packet.data(), packet.size());
  game->RunSlashCommand(102, nullptr);  // off: no further lines
  context.packets.Handle(packet.data(), packet.size());

  const auto bytes = platform::ReadWholeFile(file);
  ASSERT_TRUE(bytes) << file;
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "Hero : hi\r\n");
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

}  // namespace

namespace {

// "/camera" (54) switches the fixed camera of the running map's view: while
// it is on the look-at point is on the player at once, while it is off it
// comes a tenth of the way each logic frame.
TEST_F(ClientGamePlayTest, TheCameraCommandFixesTheLookAtPointOnThePlayer) {
  CView* view = game->View();
  CPlayer* player = game->World()->player;
  ASSERT_NE(view, nullptr);
  ASSERT_NE(player, nullptr);
  CommandToggles* toggles = context->slash->Toggles();
  ASSERT_NE(toggles, nullptr);
  for (int i = 0; i < 2; ++i) {
    game->RunSlashCommand(54, nullptr);
    const bool fixed = toggles->On(CmdSwitch::kFixedCamera);
    EXPECT_EQ(view->fixedCamera, fixed) << i;
    view->at = player->pos;
    player->pos.x += 10.0f;
    view->Process();
    EXPECT_FLOAT_EQ(view->at.x, fixed ? player->pos.x : player->pos.x - 9.0f) << fixed;
  }
}

// The account's special accesses (the settings' list) reach the camera: with
// access 6 a right drag turns the camera freely on an indoor map, without it
// 20 degrees at most. A player seated in job 4047 zooms out with the wheel to
// three times the outdoor limit until the skill 441 is learned; standing up
// brings the camera back within the limit.
TEST_F(ClientGamePlayTest, TheCameraFollowsTheAccountsAccessesAndTheSeatedMountsZoom) {
  platform::FakeClock clock;
  platform::ScopedClock scoped{&clock};
  CClientState& state = client.State();
  CView& view = *game->View();
  CPlayer& player = *game->World()->player;
  state.Character().accountId = static_cast<uint32_t>(player.gid);
  platform::SettingsStore settings(dir.Join("settings.json"));
  platform::SettingsStore* const kept = state.Settings();
  state.SetSettings(&settings);
  const std::string key = ProgramRegistryKey() + "\\" + state::kSpecialAccessKey;
  settings.CreateKey(key);
  CMouse& mouse = client.GetShell().modeContext.mouse;
  const auto drag = [&](int dx) {
    clock.Advance(1000);
    mouse.curX = 320, mouse.curY = 200;
    mouse.curRight = 1;
    game->ProcessInput();
    mouse.curX = 320 + dx;
    game->ProcessInput();
    mouse.curRight = 0;
    game->ProcessInput();
  };
  game->outdoorCamera = 0;
  for (const bool freeTurn : {false, true}) {
    SCOPED_TRACE(freeTurn);
    settings.SetValue(key, state::kSpecialAccessValue,
                      platform::SettingValue::FromString(std::to_string(player.gid) + (freeTurn ? ":6" : ":1")));
    game->indoorRotation = view.targetRotation = 45.0f;
    drag(60);
    EXPECT_FLOAT_EQ(view.targetRotation, freeTurn ? 105.0f : 65.0f);
  }
  state.SetSettings(kept);

  game->outdoorCamera = 1;
  const float limit = game->Camera().outdoorMaxDistance;
  const auto zoomOut = [&] {
    for (int i = 0; i < 80; ++i) {
      clock.Advance(16);
      mouse.pendingWheel = -120;
      game->ProcessInput();
    }
  };
  player.job = 4047;
  player.state = actor::kSit;
  zoomOut();
  EXPECT_FLOAT_EQ(view.targetDistance, 3 * limit);
  EXPECT_LE(view.targetLatitude, -50.0f);
  player.SendMsg(nullptr, ActorMsg::Stand, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(view.targetDistance, limit) << "standing brings the camera back";
  state::SkillEntry skill;
  skill.skillId = 441;
  skill.level = 1;
  state.Skills().lists.PutPlayer(skill, true);
  player.state = actor::kSit;
  zoomOut();
  EXPECT_FLOAT_EQ(view.targetDistance, limit);
}

// "/turnhead" (108) turns the player's head and tells the map server, except
// while the player shows state 933, which the map server's status icon
// (0x0196) puts on and takes off.
TEST_F(ClientGamePlayTest, TheHeadTurnsExceptWhileState933Shows) {
  CPlayer* player = game->World()->player;
  ASSERT_NE(player, nullptr);
  const uint32_t self = client.State().Character().accountId;
  auto icon = [&](bool on) {
    std::vector<uint8_t> packet = {0x96, 0x01, 0xA5, 0x03};  // state 933
    for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(self >> (8 * i)));
    packet.push_back(on ? 1 : 0);
    ASSERT_TRUE(context->packets.Handle(packet.data(), packet.size()));
  };
  for (const bool shown : {false, true, false}) {
    icon(shown);
    const int before = player->headDir;
    game->RunSlashCommand(108, nullptr);
    EXPECT_EQ(player->headDir != before, !shown) << shown;
  }
}

}  // namespace
