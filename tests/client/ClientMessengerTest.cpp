// Friends and whispers in the composed client: the friend list at entry and a
// friend coming on-line show in the messenger that the client makes, and a
// whisper from a friend opens a whisper window that holds the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/whisper/UIWhisperWnd.h"

namespace {

void Name(std::vector<uint8_t>& p, const std::string& name) {
  for (size_t i = 0; i < 24; ++i) p.push_back(i < name.size() ? uint8_t(name[i]) : 0);
}
void U32(std::vector<uint8_t>& p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p.push_back(uint8_t(v >> (8 * i)));
}
void Sized(std::vector<uint8_t>& p) { p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8); }

std::vector<uint8_t> FriendList() {
  std::vector<uint8_t> p = {0x01, 0x02, 0, 0};
  U32(p, 2000002), U32(p, 150002), Name(p, "Mira");
  U32(p, 2000003), U32(p, 150003), Name(p, "Oren");
  Sized(p);
  return p;
}

std::vector<uint8_t> FriendOnline(uint32_t account, uint32_t charId, const std::string& name) {
  std::vector<uint8_t> p = {0x06, 0x02};
  U32(p, account), U32(p, charId), p.push_back(0), Name(p, name);
  return p;
}

std::vector<uint8_t> Whisper(const std::string& from, const std::string& text) {
  std::vector<uint8_t> p = {0x97, 0x00, 0, 0};
  Name(p, from), U32(p, 0);
  p.insert(p.end(), text.begin(), text.end());
  p.push_back(0);
  Sized(p);
  return p;
}

class ClientMessengerTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientMessengerTest, FriendsShowInTheMessengerAndAWhisperOpensItsWindow) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  Deliver(FriendList());
  Deliver(FriendOnline(2000002, 150002, "Mira"));
  ASSERT_EQ(client.State().GetFriendCount(), 2);
  EXPECT_EQ(client.State().GetFriendAt(0).offline, 0);
  EXPECT_EQ(client.State().GetFriendAt(1).offline, 1);

  // The messenger as the hot key opens it (window 69), then on the friends tab.
  windows.MakeWindow(WindowId::MessengerTab);
  auto* messenger = dynamic_cast<UIMessengerGroupWnd*>(windows.GetWindow(WindowId::MessengerGroup));
  ASSERT_NE(messenger, nullptr);
  messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 1);
  ASSERT_EQ(messenger->Members().size(), 2u);
  EXPECT_EQ(messenger->Members()[0].charName, "Mira");
  // A friend leaving the list reaches the open messenger.
  std::vector<uint8_t> removed = {0x0A, 0x02};
  U32(removed, 2000003), U32(removed, 150003);
  Deliver(removed);
  EXPECT_EQ(messenger->Members().size(), 1u);

  client.State().Options().saved.isShowWhisperWnd_Friend = 1;
  Deliver(Whisper("Mira", "hello there"));
  auto* whisper = dynamic_cast<UIWhisperWnd*>(windows.FindWhisperWnd("Mira"));
  ASSERT_NE(whisper, nullptr);
  ASSERT_FALSE(whisper->History()->StoredLines().empty());
  EXPECT_EQ(whisper->History()->StoredLines().back(), "Mira : hello there");
}

// A friend coming on-line or going off is told in the chat only while the
// "/loginout" switch is on.
TEST_F(ClientMessengerTest, TheLogInOutSwitchTellsFriendsComingAndGoingInTheChat) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  // The two friend lines of a message file of its own (the built-in table
  // has none), and one chat tab that shows the plain lines.
  std::string file;
  for (int i = 0; i < 1041; ++i) file += "NO MSG#\r\n";
  file += "%s came#\r\n%s left#\r\n";
  dir_.WriteFile("data/msgStringTable.txt", file);
  client.ClientInfo().languageType = 1;
  client.State().MsgStrings().Load(&client.Files());
  ASSERT_EQ(std::string(client.State().MsgStrings().Text(1041)), "%s came");
  script::SUB_CHAT_TAB tab;
  tab.name = "All";
  std::fill(std::begin(tab.options), std::end(tab.options), uint8_t(1));
  client.State().Chat().tabLists[0] = tab;
  auto* chat = dynamic_cast<UINewChatWnd*>(client.WindowManager().MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ASSERT_FALSE(chat->HistoryBoxes().empty());
  UIChatHisBox& box = *chat->HistoryBoxes().front();
  Deliver(FriendList());
  std::string args[3];

  const struct {
    bool switchOn;
    bool told;
  } cases[] = {{false, false}, {true, true}, {false, false}};
  bool on = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switchOn ? "switch on" : "switch off");
    if (on != c.switchOn) game->RunSlashCommand(163, args);
    on = c.switchOn;
    const size_t before = box.StoredLines().size();
    Deliver(FriendOnline(2000003, 150003, "Oren"));
    const auto& lines = box.StoredLines();
    const bool told = std::any_of(lines.begin() + long(before), lines.end(),
                                  [](const std::string& line) { return line.find("Oren") != std::string::npos; });
    EXPECT_EQ(told, c.told);
  }
}

// The friend options window's boxes are the whisper options the receiver
// reads: a whisper opens a window of its own only while the box of its kind
// (a stranger's or a friend's) is ticked, and a change counts at once.
TEST_F(ClientMessengerTest, TheFriendOptionBoxesDecideWhichWhispersOpenAWindow) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  Deliver(FriendList());
  auto& saved = client.State().Options().saved;
  saved.isShowWhisperWnd = 1, saved.isShowWhisperWnd_Friend = 1, saved.isPlayWhisperOpenSound = 1;
  auto* options = dynamic_cast<UIFriendOptionWnd*>(windows.MakeWindow(WindowId::FriendOption));
  ASSERT_NE(options, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_NE(options->Box(i), nullptr);
  options->SendMsg(options->Box(2), WindowMsg::Command, UIFriendOptionWnd::kCheck, 0);
  EXPECT_EQ(saved.isPlayWhisperOpenSound, 0);
  EXPECT_EQ(saved.isShowWhisperWnd, 1);

  const struct {
    int box;  // 0 strangers, 1 friends
    bool ticked;
    const char* from;
    bool opens;
  } kCases[] = {
      {0, false, "Stranger", false}, {0, true, "Drifter", true},
      {1, false, "Mira", false},     {1, true, "Oren", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.from);
    options->SendMsg(options->Box(c.box), WindowMsg::Command, UIFriendOptionWnd::kCheck, c.ticked ? 1 : 0);
    EXPECT_EQ(c.box == 0 ? saved.isShowWhisperWnd : saved.isShowWhisperWnd_Friend, c.ticked ? 1 : 0);
    Deliver(Whisper(c.from, "hello"));
    EXPECT_EQ(windows.FindWhisperWnd(c.from) != nullptr, c.opens);
  }
  windows.DeleteWindow(WindowId::FriendOption);
}

// The messenger opens on the tab and in the size its record keeps, and
// closing it keeps the tab, the size and the place it was left in; a record
// naming no tab opens the party tab at the normal size.
TEST_F(ClientMessengerTest, TheMessengerReopensOnItsTabInItsSize) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(1024, 768);
  const struct {
    int radio, sizeMode;
    int tab, openSize, width;
  } kRecords[] = {
      {0, 0, UIMessengerGroupWnd::kFriendsTab, 0, 273},
      {1, 1, UIMessengerGroupWnd::kPartyTab, 1, 243},
      {5, 0, UIMessengerGroupWnd::kPartyTab, 0, 273},
  };
  for (const auto& r : kRecords) {
    SCOPED_TRACE(testing::Message() << r.radio << "/" << r.sizeMode);
    windows.SetLayoutValue("MESSENGERGROUPWNDINFO.X", 300);
    windows.SetLayoutValue("MESSENGERGROUPWNDINFO.Y", 200);
    windows.SetLayoutValue("MESSENGERGROUPWNDINFO.W", 273);
    windows.SetLayoutValue("MESSENGERGROUPWNDINFO.H", 326);
    windows.SetLayoutValue("MESSENGERGROUPWNDINFO.RADIO", r.radio);
    windows.SetLayoutValue("MESSENGERGROUPWNDINFO.SIZEMODE", r.sizeMode);
    windows.MakeWindow(WindowId::MessengerTab);
    auto* messenger = dynamic_cast<UIMessengerGroupWnd*>(windows.GetWindow(WindowId::MessengerGroup));
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->Tab(), r.tab);
    EXPECT_EQ(messenger->SizeMode(), r.openSize);
    EXPECT_EQ(messenger->GetWidth(), r.width);
    // Left on the other tab, small, somewhere else.
    const int other = r.tab == UIMessengerGroupWnd::kPartyTab ? 1 : 2;
    messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, other);
    messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kMinimise);
    messenger->Move(140, 90);
    messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kClose);
    EXPECT_EQ(windows.GetWindow(WindowId::MessengerGroup), nullptr);
    EXPECT_EQ(windows.GetLayoutValue("MESSENGERGROUPWNDINFO.RADIO"), other == 1 ? 0 : 1);
    EXPECT_EQ(windows.GetLayoutValue("MESSENGERGROUPWNDINFO.SIZEMODE"), 1);
    EXPECT_EQ(windows.GetLayoutValue("MESSENGERGROUPWNDINFO.X"), 140);
    EXPECT_EQ(windows.GetLayoutValue("MESSENGERGROUPWNDINFO.SHOW"), 0);
    windows.MakeWindow(WindowId::MessengerTab);
    messenger = dynamic_cast<UIMessengerGroupWnd*>(windows.GetWindow(WindowId::MessengerGroup));
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->Tab(), other == 1 ? UIMessengerGroupWnd::kFriendsTab : UIMessengerGroupWnd::kPartyTab);
    EXPECT_EQ(messenger->SizeMode(), 1);
    EXPECT_EQ(messenger->GetX(), 140);
    EXPECT_EQ(windows.GetLayoutValue("MESSENGERGROUPWNDINFO.SHOW"), 1);
    windows.DeleteWindow(WindowId::MessengerTab);
  }
}
