// The chat room in the composed client: the map server's sign over a host
// (0x00D7) and the member list of the room entered (0x00DB) open window 28
// with the room's title, counts and members; a room closed by the server
// (0x00D8) takes the window away, and the next entry opens it where the
// player had left it; "/savechat" typed in the room writes the room's talk
// under "Chat".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UIChatRoomWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

constexpr uint32_t kHost = 150002;
constexpr uint32_t kRoom = 7;

std::vector<uint8_t> U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// 0x00D7: length, host, room id, limit, count, kind, the title to the end.
std::vector<uint8_t> Sign(const std::string& title) {
  std::vector<uint8_t> p = {0xD7, 0x00, 0, 0};
  for (uint8_t b : U32(kHost)) p.push_back(b);
  for (uint8_t b : U32(kRoom)) p.push_back(b);
  p.insert(p.end(), {20, 0, 2, 0, 1});
  p.insert(p.end(), title.begin(), title.end());
  p[2] = uint8_t(p.size());
  return p;
}

// 0x00DB: length, room id, then (role, 24-byte name) per member.
std::vector<uint8_t> Members(const std::vector<std::pair<uint32_t, std::string>>& members) {
  std::vector<uint8_t> p = {0xDB, 0x00, 0, 0};
  for (uint8_t b : U32(kRoom)) p.push_back(b);
  for (const auto& [role, name] : members) {
    for (uint8_t b : U32(role)) p.push_back(b);
    std::vector<uint8_t> field(24, 0);
    std::copy(name.begin(), name.end(), field.begin());
    p.insert(p.end(), field.begin(), field.end());
  }
  p[2] = uint8_t(p.size());
  return p;
}

class ClientChatRoomTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    // The chat words the start-up tables make.
    client.State().BuildSlashCommandTables();
    client.WindowManager().SetScreenSize(800, 600);  // the null back end has no screen of its own
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(dynamic_cast<CGameMode*>(mode_.get()), nullptr);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kHost, true, 0, -1));
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
  }
  UIChatRoomWnd* Enter() {
    Deliver(Sign("Meet"));
    Deliver(Members({{0, "Host"}, {1, "Hero"}}));
    return dynamic_cast<UIChatRoomWnd*>(client.WindowManager().GetWindow(WindowId::ChatRoom));
  }

  std::unique_ptr<CMode> mode_;
};

}  // namespace

TEST_F(ClientChatRoomTest, TheRoomOpensWhereItWasLeftAndSavesItsTalk) {
  UIWindowMgr& windows = client.WindowManager();
  UIChatRoomWnd* room = Enter();
  ASSERT_NE(room, nullptr);
  EXPECT_NE(room->TitleText().find("Meet (2/20)"), std::string::npos) << room->TitleText();
  EXPECT_EQ(room->Members().count("Host"), 1u);
  EXPECT_EQ(room->Members().count("Hero"), 1u);

  // Moved, then closed by the server: the next entry opens it there again.
  room->Move(120, 80);
  std::vector<uint8_t> closed = {0xD8, 0x00};
  for (uint8_t b : U32(kRoom)) closed.push_back(b);
  Deliver(closed);
  windows.ProcessInput(client.GetShell().mouse);  // the next frame lets closed windows go
  EXPECT_EQ(windows.GetWindow(WindowId::ChatRoom), nullptr);
  room = Enter();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetX(), 120);
  EXPECT_EQ(room->GetY(), 80);

  // The room's talk, then "/savechat" typed in the room's own input line.
  room->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>("Host : hello"), 0xFFFFFF);
  ASSERT_NE(room->Input(), nullptr);
  room->Input()->SetText("/savechat");
  room->SendMsg(nullptr, WindowMsg::Command, 179);
  const std::filesystem::path saved = std::filesystem::path(dir_.Path()) / "Chat" / "Meet.txt";
  ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
  const std::vector<uint8_t> bytes = dir_.ReadFile("Chat/Meet.txt");
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("Host : hello"), std::string::npos);
}

// The player's own room and its members in the running client: the make
// answer (0x00D6) opens window 28 with the chosen settings, one member (the
// player) and its line, or says its refusal; a member joining (0x00DC),
// taking a role (0x00E1) and leaving or put out (0x00DD) changes the count
// and the list with the room's own lines; the player's own name leaving
// closes the room, whatever its kind.
TEST_F(ClientChatRoomTest, TheOwnRoomFollowsTheMakeAnswerAndItsMembers) {
  UIWindowMgr& windows = client.WindowManager();
  roottest::LoadMessageTexts(client, {{64, "m64"}, {65, "m65"}, {66, "m66"}, {179, "%s came"}, {180, "%s left"},
                                      {181, "%s was put out"}});
  client.State().SetCharName("Hero");
  auto* game = dynamic_cast<CGameMode*>(mode_.get());
  auto said = [&](size_t mark) {
    std::vector<std::pair<std::string, uint32_t>> out;
    const auto& lines = windows.RecentChatLines();
    for (size_t n = mark; n < lines.size(); ++n) out.emplace_back(lines[n].text, lines[n].colour);
    return out;
  };
  const struct {
    uint8_t result;
    std::vector<std::pair<std::string, uint32_t>> lines;
  } refusals[] = {{1, {{"m65", 0x0000FF}}}, {2, {{"m66", 0x0000FF}}}, {3, {}}};
  for (const auto& r : refusals) {
    const size_t mark = windows.RecentChatLines().size();
    Deliver({0xD6, 0x00, r.result});
    EXPECT_EQ(said(mark), r.lines) << int(r.result);
    EXPECT_EQ(windows.GetWindow(WindowId::ChatRoom), nullptr) << int(r.result);
  }

  game->chatRoomTitle = "Mine";
  game->chatRoomSettings = {1, 0, 5, 33};
  const size_t mark = windows.RecentChatLines().size();
  Deliver({0xD6, 0x00, 0});
  EXPECT_EQ(said(mark), (std::vector<std::pair<std::string, uint32_t>>{{"m64", 0xFFFF00}}));
  auto* room = dynamic_cast<UIChatRoomWnd*>(windows.GetWindow(WindowId::ChatRoom));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Room().title, "Mine");
  EXPECT_EQ(room->Room().memberCount, 1);
  EXPECT_EQ(room->Room().memberLimit, 5);
  EXPECT_EQ(room->Room().roomId, 33);
  EXPECT_EQ(room->Members(), (std::map<std::string, int32_t>{{"Hero", 0}}));

  auto named = [](std::vector<uint8_t> head, const std::string& name, std::vector<uint8_t> tail) {
    std::vector<uint8_t> field(24, 0);
    std::copy(name.begin(), name.end(), field.begin());
    head.insert(head.end(), field.begin(), field.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  auto lastLine = [&] {
    const std::vector<std::string> lines = room->History()->Rows();
    return lines.empty() ? std::string() : lines.back();
  };
  Deliver(named({0xDC, 0x00, 2, 0}, "Mira", {}));
  EXPECT_EQ(room->Room().memberCount, 2);
  EXPECT_EQ(room->Members().count("Mira"), 1u);
  EXPECT_NE(lastLine().find("Mira came"), std::string::npos) << lastLine();
  EXPECT_EQ(room->History()->RowColours().back(), 0x808000u);
  Deliver(named({0xE1, 0x00, 0, 0, 0, 0}, "Mira", {}));
  EXPECT_EQ(room->Members().at("Mira"), 0);
  Deliver(named({0xDD, 0x00, 1, 0}, "Mira", {1}));
  EXPECT_EQ(room->Room().memberCount, 1);
  EXPECT_EQ(room->Members().count("Mira"), 0u);
  EXPECT_NE(lastLine().find("Mira was put out"), std::string::npos) << lastLine();
  EXPECT_EQ(room->History()->RowColours().back(), 0x000080u);

  Deliver(named({0xDD, 0x00, 0, 0}, "Hero", {1}));
  windows.ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(windows.GetWindow(WindowId::ChatRoom), nullptr);
}

namespace {

// A packet of the room helpers with its room id (at 8 for 0x00D7, at 4 for
// 0x00DB) set to another room.
std::vector<uint8_t> OfRoom(std::vector<uint8_t> p, uint32_t room) {
  const size_t at = p[0] == 0xD7 ? 8 : 4;
  for (int i = 0; i < 4; ++i) p[at + size_t(i)] = uint8_t(room >> (8 * i));
  return p;
}

}  // namespace

// The member list of a room opens window 28 only when the room's owner is in
// sight and still hosts that room; the owner's sign goes whether or not it
// does, and the request is answered in every case. A list of no members
// opens the room with a count of 0.
TEST_F(ClientChatRoomTest, TheMemberListOpensOnlyTheRoomItsOwnerStillHosts) {
  auto* game = dynamic_cast<CGameMode*>(mode_.get());
  UIWindowMgr& windows = client.WindowManager();
  CGameActor* host = game->World()->GetActor(kHost);
  ASSERT_NE(host, nullptr);
  struct Case {
    const char* what;
    std::vector<uint32_t> signs;  // the rooms the host showed, in order
    uint32_t room;                // of the member list
    std::vector<std::pair<uint32_t, std::string>> members;
    bool signRemoved, opened;
  };
  const std::string fullWidth = "Abcdefghijklmnopqrstuvwx";  // 24 bytes, no terminator
  const Case cases[] = {
      {"a room never shown", {kRoom}, 9, {{0, "Host"}}, false, false},
      {"the host's other room", {8, kRoom}, 8, {{0, "Host"}}, true, false},
      {"the host's room, no members", {kRoom}, kRoom, {}, true, true},
      {"the host's room, a full-width name", {kRoom}, kRoom, {{0, "Host"}, {1, fullWidth}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.DeleteWindow(WindowId::ChatRoom);
    windows.ProcessInput(client.GetShell().mouse);
    for (const uint32_t room : c.signs) Deliver(OfRoom(Sign("Meet"), room));
    ASSERT_NE(host->marks.roomTitle, nullptr);
    game->chatRoomJoinPending = 1;
    Deliver(OfRoom(Members(c.members), c.room));
    EXPECT_EQ(game->chatRoomJoinPending, 0);
    EXPECT_EQ(host->marks.roomTitle == nullptr, c.signRemoved);
    auto* window = dynamic_cast<UIChatRoomWnd*>(windows.GetWindow(WindowId::ChatRoom));
    ASSERT_EQ(window != nullptr, c.opened);
    if (!window) continue;
    EXPECT_EQ(window->Room().roomId, int32_t(c.room));
    EXPECT_EQ(window->Room().memberCount, int32_t(c.members.size()));
    ASSERT_EQ(window->Members().size(), c.members.size());
    for (const auto& [role, name] : c.members) {
      ASSERT_EQ(window->Members().count(name), 1u) << name;
      EXPECT_EQ(window->Members().at(name), int32_t(role));
    }
    EXPECT_EQ(game->chatRoomSettings[1], int32_t(c.members.size()));
    EXPECT_EQ(game->chatRoomSettings[3], int32_t(c.room));
  }
}
