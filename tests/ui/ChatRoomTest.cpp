// The chat room window: its title, chat lines and speakers, members and their
// menu, the typed line's way out, saving the log, and its replay state.
#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "UiFixture.h"
#include "script/MsgStringTable.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UIChatRoomWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/info/InfoWindowPortsFakes.h"

namespace {

using uitest::UiTest;

class FakeRoomServices : public ui::FakeChatRoomServices {
 public:
  std::string CharName() override { return self; }
  int ServerType() override { return serverType; }
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override {
    *code = line.rfind("/", 0) == 0 ? 7 : 0;
    words[0] = line;
    return -1;
  }
  std::string GameFolder() override { return folder; }

  std::string self = "me";
  int serverType = 0;
  std::string folder = ".";
};

class ChatRoomTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    wnd = new UIChatRoomWnd(services);
    m.Adopt(wnd);
    wnd->Create(280, 120);
    m.AddWindow(wnd);
  }
  void Member(const char* name, int role) {
    wnd->SendMsg(nullptr, WindowMsg::RoomMemberAdded, reinterpret_cast<intptr_t>(name), role);
  }
  std::vector<std::string> MemberRows() {
    std::vector<std::string> rows;
    for (int i = 0; i < wnd->MemberList()->RowCount(); ++i) rows.push_back(wnd->MemberList()->RowText(i));
    return rows;
  }
  void Select(const std::string& name) {
    UIMemberListBox* list = wnd->MemberList();
    list->selected = -1;
    for (int i = 0; i < list->RowCount(); ++i)
      if (list->RowText(i) == name) list->selected = i;
  }
  void Type(const std::string& text) {
    wnd->Input()->SetText(text);
    wnd->SendMsg(nullptr, WindowMsg::Command, 179);
  }

  FakeRoomServices services;
  UIChatRoomWnd* wnd = nullptr;
};

TEST(ChatRoomRules, SizesSnapAndSpeakersFitTheirField) {
  const struct {
    int w, h, wantW, wantH;
  } sizes[] = {{600, 100, 504, 120}, {300, 400, 280, 376}, {345, 152, 344, 152}, {280, 120, 280, 120}};
  for (const auto& s : sizes) {
    int w = s.w, h = s.h;
    UIChatRoomWnd::SnapSize(&w, &h);
    EXPECT_EQ(w, s.wantW) << s.w;
    EXPECT_EQ(h, s.wantH) << s.h;
  }
  const std::string late(30, 'x');
  const struct {
    std::string text, speaker;
  } lines[] = {
      {"(bob)님이 입장 하였습니다.", "bob"},
      {"(bob)님이 퇴장 하였습니다.", "bob"},
      {"bob : hello", "bob"},
      {late + " : hello", ""},  // " :" at 24 or later names no one
      {"(" + late + ")님이 입장 하였습니다.", ""},  // a name longer than the field
      {"no speaker here", ""},
  };
  for (const auto& line : lines) EXPECT_EQ(UIChatRoomWnd::SpeakerOf(line.text, false), line.speaker) << line.text;
}

TEST_F(ChatRoomTest, TitleLineCutsAtCarriageReturn) {
  ui::ChatRoomInfo room{"abc\rdef", "pw", 0, 3, 20, 77};
  wnd->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  EXPECT_EQ(wnd->TitleText(), std::string(h.State().MsgStrings().Text(89)) + "abc (3/20)");
  room.publicFlag = 1;
  wnd->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  EXPECT_EQ(wnd->TitleText(), std::string(h.State().MsgStrings().Text(90)) + "abc (3/20)");
  EXPECT_EQ(wnd->Room().roomId, 77);
}

TEST_F(ChatRoomTest, MembersKeepArrivalOrderUntilARebuild) {
  Member("b", 1);
  Member("a", 0);
  EXPECT_EQ(MemberRows(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(h.Sound().waves, std::vector<std::string>{"버튼소리.wav"});  // only for an ordinary member
  EXPECT_EQ(wnd->MemberList()->RowColours()[1], 0x808000u);
  wnd->SendMsg(nullptr, WindowMsg::RoomMemberRole, reinterpret_cast<intptr_t>("a"), 1);
  EXPECT_EQ(MemberRows(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(wnd->MemberList()->RowColours(), (std::vector<uint32_t>{0, 0}));
  wnd->SendMsg(nullptr, WindowMsg::RoomMemberLeft, reinterpret_cast<intptr_t>("zz"));  // unknown: nothing changes
  EXPECT_EQ(MemberRows().size(), 2u);
  wnd->SendMsg(nullptr, WindowMsg::RoomMemberLeft, reinterpret_cast<intptr_t>("a"));
  EXPECT_EQ(MemberRows(), std::vector<std::string>{"b"});
  wnd->SendMsg(nullptr, WindowMsg::RoomCleared);
  EXPECT_TRUE(MemberRows().empty());
  EXPECT_TRUE(wnd->Members().empty());
}

// A member name wider than the list is drawn cut with "..." inside it; the
// row keeps the whole name, which the hover shows in a white balloon at the
// row's left, its underscores as blanks and its text not read as mark-up; a
// short name is drawn whole and shows no balloon.
TEST_F(ChatRoomTest, ALongMemberNameIsDrawnCutInsideTheList) {
  const std::string longName = "Cid_the long-named merchant of the far east";
  Member("Ann", 0);
  Member(longName.c_str(), 0);
  h.KeepTexts();
  wnd->Invalidate();
  h.Frame();
  UIMemberListBox* list = wnd->MemberList();
  std::vector<std::string> drawn;
  for (const auto& t : h.ShownTexts()) {
    if (t.window != list) continue;
    drawn.push_back(t.drawn.text);
    EXPECT_LE(t.drawn.inkRight, list->GetWidth()) << t.drawn.text;
  }
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], "Ann");
  ASSERT_GT(drawn[1].size(), 3u);
  EXPECT_EQ(drawn[1].substr(drawn[1].size() - 3), "...");
  EXPECT_EQ(longName.rfind(drawn[1].substr(0, drawn[1].size() - 3), 0), 0u);
  EXPECT_EQ(list->RowText(1), longName);
  list->OnMouseHover(5, 3);  // "Ann" fits
  EXPECT_TRUE(h.Mode().balloons.empty());
  list->OnMouseHover(5, list->rowHeight + 3);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  const auto& balloon = h.Mode().balloons[0];
  EXPECT_EQ(balloon.text, longName);
  EXPECT_EQ(balloon.colour, -1);
  EXPECT_FALSE(balloon.markup);
  EXPECT_TRUE(balloon.underscores);
}

TEST_F(ChatRoomTest, TypedLinesWhisperOnlyToAnotherSelectedMember) {
  Member("me", 0);
  Member("bob", 1);
  Select("bob");
  Type("hi bob");
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 11);
  EXPECT_EQ(m.GetLastChatText(), "hi bob");
  EXPECT_STREQ(wnd->Input()->GetText(), "");

  // A command is never whispered; the player himself selected chats to the room.
  Type("/sit");
  Select("me");
  Type("hello all");
  ASSERT_EQ(h.Mode().messages.size(), 3u);
  EXPECT_EQ(h.Mode().messages[1].message, 42);
  EXPECT_EQ(h.Mode().messages[1].a, 7);
  EXPECT_EQ(h.Mode().messages[2].message, 42);
  EXPECT_EQ(h.Mode().messages[2].a, 50);  // plain chat

  // A line holding a link tag is refused and cleared.
  Type("<ITEML>x</ITEML>");
  EXPECT_EQ(h.Mode().messages.size(), 3u);
  EXPECT_STREQ(wnd->Input()->GetText(), "");
  ASSERT_FALSE(h.Chat().lines.empty());
  EXPECT_EQ(h.Chat().lines.back(), std::make_pair(std::string(h.State().MsgStrings().Text(3042)), 0x0000FFu));
  Type("");
  EXPECT_EQ(h.Mode().messages.size(), 3u);
}

TEST_F(ChatRoomTest, MenuEntriesFollowRoles) {
  using Entries = std::vector<std::pair<int, int>>;
  Member("me", 0);
  Member("bob", 1);
  Select("");
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  EXPECT_EQ(wnd->MenuEntries(), (Entries{{126, 2}, {312, 11}}));
  Select("bob");
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  EXPECT_EQ(wnd->MenuEntries(), (Entries{{127, 0}, {128, 1}, {129, 3}, {358, 21}, {126, 2}}));
  services.serverType = 3;
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  EXPECT_EQ(wnd->MenuEntries(), (Entries{{127, 0}, {128, 1}, {129, 3}, {126, 2}}));

  // Command 0 (expel) goes to the mode; command 21 sends the friend request.
  wnd->SendMsg(nullptr, WindowMsg::MenuCommand, 0);
  EXPECT_EQ(ModeMessageNumbers().back(), 47);
  services.serverType = 0;
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  wnd->SendMsg(nullptr, WindowMsg::MenuCommand, 3);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  const std::vector<uint8_t>& request = h.Commands().packets[0];
  ASSERT_EQ(request.size(), 26u);
  EXPECT_EQ(request[0], 0x02);
  EXPECT_EQ(request[1], 0x02);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.data() + 2)), "bob");

  // Someone who is not in the room gets no menu.
  services.self = "stranger";
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  EXPECT_TRUE(wnd->MenuEntries().empty());
}

// The saved line names the file whole, from the root, also when the client
// writes into a folder named from where it runs.
TEST_F(ChatRoomTest, TheSavedLineNamesTheWholePathOfTheLog) {
  testsupport::TempDir dir;
  const std::string whole = std::filesystem::canonical(dir.Path()).string();
  const std::string relative = std::filesystem::relative(whole, std::filesystem::current_path()).string();
  ui::ChatRoomInfo room{"Mira's corner", "", 1, 2, 10, 1};
  wnd->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  wnd->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>("bob : hello"), 0);
  struct Case {
    std::string folder, file;
  } cases[] = {{whole, "/Chat/Mira's corner.txt"}, {relative, "/Chat/Mira's corner001.txt"}};
  for (const Case& c : cases) {
    services.folder = c.folder;
    ASSERT_TRUE(wnd->SaveChatLog()) << c.folder;
    EXPECT_EQ(h.Chat().lines.back(), std::make_pair(whole + c.file + " is Saved.", 0x00FF00u)) << c.folder;
  }
}

TEST_F(ChatRoomTest, SavesTheLogUnderASafeNameWithACounter) {
  testsupport::TempDir dir;
  services.folder = dir.Path();
  ui::ChatRoomInfo room{"our/room", "", 1, 2, 10, 1};
  wnd->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  wnd->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>("bob : hello"), 0);
  ASSERT_TRUE(wnd->SaveChatLog());
  ASSERT_TRUE(wnd->SaveChatLog());
  const std::string first = dir.Path() + "/Chat/our_room.txt";
  const std::string second = dir.Path() + "/Chat/our_room001.txt";
  std::ifstream in(first, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "bob : hello\r\n");
  EXPECT_TRUE(std::ifstream(second).good());
  EXPECT_EQ(h.Chat().lines.back(), std::make_pair(second + " is Saved.", 0x00FF00u));
  ASSERT_TRUE(wnd->SaveReport());
  EXPECT_TRUE(std::ifstream(dir.Path() + "/Report/me.txt").good());
}

// The factory hands the room its saved place (message 53, not the room
// record's 34); a place that does not fit the screen falls back to the
// default; closing stores the place; the manager's save messages 7 and 18
// reach the open room.
TEST_F(ChatRoomTest, TheSavedPlaceComesBackAndTheManagersSaveMessagesReachTheRoom) {
  RegisterChatRoomWindow(m.Registry(), &services);
  LayoutRecord* record = m.GetLayoutRecord("CHATROOMWNDINFO");
  const struct {
    WndInfo saved, want;
  } cases[] = {
      {{20, 30, 345, 160}, {20, 30, 344, 152}},
      {{400, 30, 280, 120}, {500, 180, 280, 120}},  // past the screen's right edge
      {{20, 30, 200, 120}, {500, 180, 280, 120}},   // narrower than the least width
  };
  for (const auto& c : cases) {
    record->SetRect(c.saved);
    UIWindow* room = m.MakeWindow(WindowId::ChatRoom);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ((std::vector<int>{room->GetX(), room->GetY(), room->GetWidth(), room->GetHeight()}),
              (std::vector<int>{c.want.x, c.want.y, c.want.width, c.want.height}))
        << c.saved.x << "," << c.saved.width;
    room->Move(40, 50);
    m.DeleteWindow(WindowId::ChatRoom);
    h.Frame();
    EXPECT_EQ(record->Get("X"), 40);
    EXPECT_EQ(record->Get("W"), c.want.width);
  }

  testsupport::TempDir dir;
  services.folder = dir.Path();
  services.self = "me";
  UIWindow* room = m.MakeWindow(WindowId::ChatRoom);
  ui::ChatRoomInfo info{"talk", "", 1, 1, 10, 1};
  room->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&info));
  m.SendMsg(WindowMgrMsg::SaveChatRoomLog);
  m.SendMsg(WindowMgrMsg::SaveChatRoomReport);
  EXPECT_TRUE(std::ifstream(dir.Path() + "/Chat/talk.txt").good());
  EXPECT_TRUE(std::ifstream(dir.Path() + "/Report/me.txt").good());
}

TEST_F(ChatRoomTest, ReplayStateRoundTripsAndForeignStatesAreBounded) {
  ui::ChatRoomInfo room{"room", "secret", 1, 2, 10, 5};
  wnd->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  Member("owner", 0);
  Member("guest", 1);
  const std::vector<uint8_t> state = wnd->GetReplayStateBytes();

  auto* copy = new UIChatRoomWnd(services);
  m.Adopt(copy);
  copy->Create(280, 120);
  m.AddWindow(copy);
  copy->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  EXPECT_EQ(copy->Room().title, "room");
  EXPECT_EQ(copy->Room().password, "secret");
  EXPECT_EQ(copy->Room().memberLimit, 10);
  EXPECT_EQ(services.room.roomId, 5);
  EXPECT_EQ(copy->Members(), wnd->Members());

  // A state that does not start with the start tag changes nothing; a title
  // longer than its field is cut; a record cut short is not read.
  std::vector<uint8_t> foreign = state;
  foreign[0] ^= 1;
  copy->SendMsg(nullptr, WindowMsg::RoomCleared);
  copy->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(foreign.data()),
                intptr_t(foreign.size()));
  EXPECT_TRUE(copy->Members().empty());
  std::vector<uint8_t> longTitle = {0x14, 0x50, 0, 0, 0, 0, 0x17, 0x50, 0x2C, 0x01, 0, 0};
  longTitle.insert(longTitle.end(), 300, 'T');
  longTitle.insert(longTitle.end(), {0x1A, 0x50, 4, 0, 0, 0, 1});  // a number block cut short
  copy->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(longTitle.data()),
                intptr_t(longTitle.size()));
  EXPECT_EQ(copy->Room().title, std::string(259, 'T'));
  EXPECT_EQ(copy->Room().publicFlag, 1);  // unchanged
}

}  // namespace
