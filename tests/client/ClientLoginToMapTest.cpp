// The composed client from the login window to the map: the real login mode
// and its windows talk to scripted account, character and map servers on
// 127.0.0.1; the hand-over starts the real game mode on a small flat map,
// where the map server shows an NPC and another player who speaks. A click on
// the map sends the move request, and the chat line the player typed goes out
// as its packet. The chosen character's shortcut bar is read from the settings
// at the hand-over and written back when the game mode ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "client/Client.h"
#include "FakeServer.h"
#include "FieldMap.h"
#include "TempDir.h"
#include "platform/SettingsStore.h"
#include "ui/hotkeys/ShortcutPersistence.h"
#include "3dlib/Renderer.h"
#include "3dlib/null/RenderSystemNull.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModePorts.h"
#include "mode/login/LoginMode.h"
#include "platform/MessageBox.h"
#include "shell/ClientInfo.h"
#include "shell/Mouse.h"
#include "state/ClientState.h"
#include "ui/login/UILoginWindows.h"
#include "ui/controls/UIListBox.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

using testsupport::ByteString;
using testsupport::FakeServer;
using testsupport::PutU16;
using testsupport::PutU32;

const ClientOptions kLoginRoadBackEnd{.nullRenderBackEnd = true};

// The client-info settings of the run: the scripted account server's.
void LoginRoadClientInfo(ClientInfoSettings& info, const FakeServer& account) {
  info.languageType = 1;
  info.serverType = 0;
  info.clientVersion = 20;
  info.serverAddress = "127.0.0.1";
  info.serverPort = std::to_string(account.Port());
  info.serverDomain = account.HostText();
}

// Whether the bytes hold the sequence anywhere.
bool LoginRoadContains(const ByteString& bytes, const ByteString& wanted) {
  return std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end()) != bytes.end();
}

ByteString LoginRoadCharacter(uint32_t id, const char* name) {
  ByteString r(175, 0);
  std::memcpy(&r[0], &id, 4);
  r[50] = 200;
  r[92] = 42;
  std::memcpy(&r[108], name, std::strlen(name));
  std::memcpy(&r[142], "field.gat", 9);
  r[174] = 1;
  return r;
}

class ClientLoginToMapTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
};

}  // namespace

TEST_F(ClientLoginToMapTest, FromTheLoginWindowToActorsOnTheMap) {
  Client client(kLoginRoadBackEnd);
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir_);
  FakeServer account, character, map;
  ASSERT_TRUE(account.IsListening() && character.IsListening() && map.IsListening());
  LoginRoadClientInfo(client.ClientInfo(), account);
  // The shortcut bar a character of server "Alpha" left in an earlier run:
  // slot 0 holds "Heal" for whichever character slot is chosen.
  platform::SettingsStore store(dir_.Join("settings.json"));
  client.State().SetSettings(&store);
  const std::string shortcutKey = ShortcutKeyPath(ProgramRegistryKey(), "Alpha");
  ASSERT_TRUE(store.CreateKey(shortcutKey));
  for (int32_t slot = 0; slot < 15; ++slot) {
    const ShortcutOwner owner{"Alpha", client.ClientInfo().languageType, slot};
    std::string text = "Heal";
    text.resize(32, '\0');
    platform::SettingValue value = platform::SettingValue::FromBinary(text.data(), text.size());
    value.type = platform::SettingType::String;
    store.SetValue(shortcutKey, ShortcutTextName(0, owner), value);
    store.SetValue(shortcutKey, ShortcutLevelName(0, owner), platform::SettingValue::FromDword(3));
  }

  Shell& shell = client.GetShell();
  UIWindowMgr& windows = client.WindowManager();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> loginMode = factory(0, shell.modeContext);
  auto* login = dynamic_cast<CLoginMode*>(loginMode.get());
  ASSERT_NE(login, nullptr);
  shell.modes.currentMode = login;
  shell.modes.modeType = 0;
  shell.modes.nextModeType = 0;
  client.Login().loginWindowShown = false;
  login->OnInit("login.rsw");
  auto stepUntil = [&](auto done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      login->Step();
      windows.OnProcess();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };

  // The login window: the account and password typed, then its OK button.
  ASSERT_TRUE(stepUntil([&] { return windows.GetWindow(UILoginWnd::kWindowId) != nullptr; }));
  auto* loginWnd = dynamic_cast<UILoginWnd*>(windows.GetWindow(UILoginWnd::kWindowId));
  ASSERT_NE(loginWnd, nullptr);
  loginWnd->AccountField()->SetText("alice");
  loginWnd->PasswordField()->SetText("secret1");
  loginWnd->SendMsg(nullptr, WindowMsg::Command, 181);

  // The account server takes the coded login and lists one server.
  ASSERT_TRUE(stepUntil([&] { return account.HasClient() || account.Accept(1); }));
  ByteString request;
  ASSERT_TRUE(stepUntil([&] {
    const ByteString more = account.ReadAvailable();
    request.insert(request.end(), more.begin(), more.end());
    return !request.empty();
  }));
  EXPECT_EQ(std::string(request.begin(), request.end()).find("secret1"), std::string::npos);  // never in clear
  ByteString answer;
  PutU16(answer, 0x0AC9);
  PutU16(answer, uint16_t(47 + 160));
  PutU32(answer, 11);
  PutU32(answer, 2000001);
  PutU32(answer, 22);
  answer.resize(46, 0);
  answer.push_back(1);
  ByteString server(160, 0);
  server[0] = 127, server[3] = 1;
  server[4] = uint8_t(character.Port() & 0xFF), server[5] = uint8_t(character.Port() >> 8);
  std::memcpy(&server[6], "Alpha", 5);
  answer.insert(answer.end(), server.begin(), server.end());
  ASSERT_TRUE(account.Send(answer));
  ASSERT_TRUE(stepUntil([&] { return windows.GetWindow(UISelectServerWnd::kWindowId) != nullptr; }));
  auto* servers = dynamic_cast<UISelectServerWnd*>(windows.GetWindow(UISelectServerWnd::kWindowId));
  ASSERT_NE(servers, nullptr);
  servers->List()->selected = 0;
  servers->SendMsg(nullptr, WindowMsg::Command, 179);

  // The character server: the account id, a list of one, the choice and the
  // hand-over to the map server.
  ASSERT_TRUE(stepUntil([&] { return character.HasClient() || character.Accept(1); }));
  EXPECT_EQ(character.Read(17).size(), 17u);
  ByteString list = {0x81, 0x84, 0x1E, 0x00};
  ByteString head = {0x2D, 0x08, 29, 0, 9, 0, 0, 9, 9};
  head.resize(29, 0);
  list.insert(list.end(), head.begin(), head.end());
  ByteString page = {0x72, 0x0B};
  PutU16(page, uint16_t(4 + 175));
  const ByteString record = LoginRoadCharacter(101, "Aster");
  page.insert(page.end(), record.begin(), record.end());
  list.insert(list.end(), page.begin(), page.end());
  ASSERT_TRUE(character.Send(list));
  ASSERT_TRUE(stepUntil([&] { return windows.GetWindow(UINewSelectCharWnd::kWindowId) != nullptr; }));
  auto* select = dynamic_cast<UINewSelectCharWnd*>(windows.GetWindow(UINewSelectCharWnd::kWindowId));
  ASSERT_NE(select, nullptr);
  select->SendMsg(nullptr, WindowMsg::Command, 179);
  ASSERT_TRUE(stepUntil([&] { return login->subMode == 9; }));
  ByteString hand = {0x71, 0x00, 101, 0, 0, 0};
  hand.resize(28, 0);
  std::memcpy(&hand[6], "field.gat", 9);
  hand[22] = 127, hand[25] = 1;
  hand[26] = uint8_t(map.Port() & 0xFF), hand[27] = uint8_t(map.Port() >> 8);
  ASSERT_TRUE(character.Send(hand));
  ASSERT_TRUE(stepUntil([&] { return map.HasClient() || map.Accept(1); }));
  ASSERT_TRUE(map.Send(testsupport::HexBytes("73 00 00 00 00 00 05 81 25 05 05")));
  ASSERT_TRUE(stepUntil([&] { return shell.modes.nextModeType == 1; }));
  // The hand-over to the chosen character read the chosen character's shortcut bar.
  EXPECT_EQ(client.State().Skills().shortcutSlotNames[0], "Heal");
  EXPECT_EQ(client.State().Skills().shortcutSlotKeys[0], 3);
  EXPECT_EQ(client.State().Skills().shortcutSlotNames[1], "nothing");
  EXPECT_STREQ(shell.modes.nextMapName, "field.rsw");
  login->OnExit();
  shell.modes.currentMode = nullptr;
  loginMode.reset();

  // The game mode on the map the server named.
  std::unique_ptr<CMode> gameMode = factory(1, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* game = dynamic_cast<CGameMode*>(gameMode.get());
  ASSERT_NE(game, nullptr);
  shell.modes.currentMode = game;
  shell.modes.modeType = 1;
  game->OnInit(shell.modes.nextMapName);
  ASSERT_NE(game->World(), nullptr);
  ASSERT_NE(game->World()->player, nullptr);
  game->View()->Process();

  GameModeContext context = client.GameContext();
  std::vector<uint8_t> buffer;
  auto take = [&](size_t wanted) {
    size_t taken = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (taken < wanted && std::chrono::steady_clock::now() < deadline) {
      context.link.Poll();
      taken += DispatchQueuedPackets(context.link, context.packets, buffer);
    }
    return taken;
  };
  // An NPC appears, another player stands and speaks.
  ASSERT_TRUE(map.Send(testsupport::HexBytes(
      "58 08 49 00 06 B1 AD 01 00 96 00 00 00 00 00 00 00 00 00 56 00 03 00 00 00 00 00 00 00 00 00 00 00 01 00 02 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 03 C1 02 05 05 01 00 00 00 47 75 69 64 65")));
  ASSERT_TRUE(map.Send(testsupport::HexBytes(
      "FF 09 58 00 00 F2 49 02 00 4D 00 00 00 96 00 00 00 00 00 00 00 00 00 B4 0F 07 00 B1 04 00 00 00 00 00 00 05 00 "
      "00 00 00 00 01 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 10 00 00 00 00 00 04 41 24 05 05 00 32 00 02 00 00 "
      "00 00 00 00 00 00 00 00 00 00 4D 69 72 61")));
  ASSERT_TRUE(map.Send(testsupport::HexBytes("8D 00 12 00 F2 49 02 00 4D 69 72 61 20 3A 20 68 69 00")));
  ASSERT_EQ(take(3), 3u);
  CWorld& world = *game->World();
  CGameActor* npc = world.GetActor(110001);
  CGameActor* other = world.GetActor(150002);
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(dynamic_cast<CNpc*>(npc), nullptr);
  EXPECT_NE(dynamic_cast<CPc*>(other), nullptr);
  EXPECT_EQ(other->job, 4020);
  EXPECT_EQ(other->cellX, 17);
  map.ReadAvailable();

  // A click on cell 14, 11: the move request goes out.
  CRenderer* renderer = context.world.renderer->Renderer();
  ASSERT_NE(renderer, nullptr);
  float x = 0, z = 0, sx = 0, sy = 0, rhw = 0;
  world.CellToWorld(14, 11, x, z);
  renderer->ProjectPoint(C3dVector(x, 0.0f, z), game->View()->view, &sx, &sy, &rhw);
  CMouse& mouse = shell.modeContext.mouse;
  mouse.curX = static_cast<int>(sx);
  mouse.curY = static_cast<int>(sy);
  game->ProcessInput();
  mouse.curLeft = 1;
  game->ProcessInput();
  mouse.curLeft = 0;
  context.link.Poll();
  ByteString sent;
  for (int i = 0; i < 2000 && !LoginRoadContains(sent, testsupport::HexBytes("5F 03 03 80 B0")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    context.link.Poll();
    const ByteString more = map.ReadAvailable();
    sent.insert(sent.end(), more.begin(), more.end());
  }
  EXPECT_TRUE(LoginRoadContains(sent, testsupport::HexBytes("5F 03 03 80 B0")));

  // The typed chat line reaches the map server as its packet.
  ASSERT_NE(context.requests, nullptr);
  context.requests->SetLastChatText("hello all");
  game->SendMsg(6, 0, 0, 0, 0);
  const std::string line = std::string(client.State().GetCharName()) + " : hello all";
  ByteString chat = {0xF3, 0x00, uint8_t(4 + line.size()), 0};
  chat.insert(chat.end(), line.begin(), line.end());
  sent.clear();
  for (int i = 0; i < 2000 && !LoginRoadContains(sent, chat); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    context.link.Poll();
    const ByteString more = map.ReadAvailable();
    sent.insert(sent.end(), more.begin(), more.end());
  }
  EXPECT_TRUE(LoginRoadContains(sent, chat));

  // The game mode's end keeps the bar for the next run of that character.
  client.State().Skills().shortcutSlotNames[1] = "Bash";
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  game->OnExit();
  context.link.Disconnect();
  const ShortcutOwner chosen{"Alpha", client.ClientInfo().languageType, client.State().Login().selectedCharSlot};
  const std::optional<platform::SettingValue> kept = store.GetValue(shortcutKey, ShortcutTextName(1, chosen));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->data.size(), 32u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept->data.data())), "Bash");
  client.State().SetSettings(nullptr);
}
