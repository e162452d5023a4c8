// Friends and whispers in the composed client: the friend list at entry, a
// friend coming on-line and one who has just accepted a request show in the
// messenger that the client makes, a listed friend's name new to the client
// reaches the guild member who waits for it, and a whisper from a friend
// opens a whisper window that holds the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "script/PlayerNameDictionary.h"
#include "shell/Ports.h"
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

// 0x0209: the answer to the player's friend request, result 0: accepted.
std::vector<uint8_t> FriendAccepted(uint32_t account, uint32_t charId, const std::string& name) {
  std::vector<uint8_t> p = {0x09, 0x02, 0, 0};
  U32(p, account), U32(p, charId), Name(p, name);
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

// A friend of the list is off-line until told otherwise; one who has just
// accepted the player's request is on-line at once, also when the list held
// the name already; the messenger's friends tab marks the same.
TEST_F(ClientMessengerTest, AFriendWhoAcceptedIsOnLineAtOnce) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  windows.MakeWindow(WindowId::MessengerTab);
  auto* messenger = dynamic_cast<UIMessengerGroupWnd*>(windows.GetWindow(WindowId::MessengerGroup));
  ASSERT_NE(messenger, nullptr);
  messenger->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 1);
  Deliver(FriendList());
  Deliver(FriendAccepted(2000004, 150004, "Nia"));
  Deliver(FriendAccepted(2000003, 150003, "Oren"));
  const struct {
    const char* name;
    int32_t offline;
  } rows[] = {{"Mira", 1}, {"Oren", 0}, {"Nia", 0}};
  ASSERT_EQ(client.State().GetFriendCount(), 3);
  ASSERT_EQ(messenger->Members().size(), 3u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& members = messenger->Members();
    const auto shown =
        std::find_if(members.begin(), members.end(), [&](const MemberInfo& m) { return m.charName == row.name; });
    ASSERT_NE(shown, members.end());
    EXPECT_EQ(shown->offline, row.offline);
    for (int i = 0; i < client.State().GetFriendCount(); ++i) {
      const MemberInfo& stored = client.State().GetFriendAt(i);
      if (stored.charName == row.name) {
        EXPECT_EQ(stored.offline, row.offline);
      }
    }
  }
}

// A listed friend's name that the client does not know yet is the name of
// that character everywhere one waits: the name dictionary and the guild
// member shown nameless; a name the dictionary holds already stays.
TEST_F(ClientMessengerTest, AListedFriendsNewNameReachesTheNamelessGuildMember) {
  roottest::LoadMessageTexts(client, {{581, "Unknown"}});
  client.Managers().CreateManager(Manager::PlayerNameDictionary);
  CPlayerNameDictionary* names = client.Managers().NameDictionary();
  ASSERT_NE(names, nullptr);
  names->SetName(150003, "Kira");
  client.State().Guild().infoReceived = true;
  for (uint32_t charId : {150002u, 150003u}) {  // 0x0AA6: one member added
    std::vector<uint8_t> p;
    platform::ByteWriter w(p);
    w.U16(0x0AA6);
    w.U32(charId + 1850000), w.U32(charId);
    for (int16_t v : {3, 1, 0, 7, 50}) w.I16(v);
    w.U32(0), w.U32(1), w.U32(1), w.U32(0);
    Deliver(p);
  }
  Deliver(FriendList());  // 150002 "Mira", 150003 "Oren"
  const struct {
    uint32_t charId;
    const char* member;
    const char* known;
  } rows[] = {{150002, "Mira", "Mira"}, {150003, "Kira", "Kira"}};
  const state::GuildRecord& guild = client.State().Guild();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.charId);
    const auto member = std::find_if(guild.members.begin(), guild.members.end(),
                                     [&](const state::GuildMember& m) { return m.charId == row.charId; });
    ASSERT_NE(member, guild.members.end());
    EXPECT_EQ(member->name, row.member);
    EXPECT_EQ(names->GetName(row.charId), row.known);
  }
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
