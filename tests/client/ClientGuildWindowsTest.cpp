// The guild window in the composed client: its pages ask the running game
// mode for the guild's data and send the master's edits as their packets
// (member positions 0x0155, position titles 0x0161); the emblem folder is
// read only by plain names and picture sizes come from the files' headers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/guild/ClientGuildWindows.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/guild/UIGuildHelperWnds.h"
#include "ui/guild/UIGuildMemberPage.h"
#include "ui/guild/UIGuildNoticePage.h"
#include "ui/guild/UIGuildPositionPage.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace {

using namespace ui::guild;

state::GuildMember Member(uint32_t accountId, uint32_t charId, const std::string& name, int32_t position) {
  state::GuildMember m;
  m.accountId = accountId, m.charId = charId, m.name = name, m.positionId = position, m.online = 1;
  return m;
}

class ClientGuildWindowsTest : public roottest::FieldClientTest {
 protected:
  void FillGuild() {
    CClientState& state = client.State();
    state.Character().charId = 150001;
    state.Character().accountId = 2000001;
    state.SetCharName("Hero");
    state::GuildRecord& g = state.Guild();
    g.guildId = 7, g.tabMask = 0xFF, g.isMaster = true, g.masterName = "Hero", g.masterCharId = 150001;
    g.positionTitles = {{0, "Master"}, {1, "Officer"}, {2, "Member"}};
    g.AddMember(Member(2000001, 150001, "Hero", 0));
    g.AddMember(Member(2000002, 150002, "Gina", 2));
    std::vector<state::GuildPosition> positions(3);
    for (int id = 0; id < 3; ++id) positions[size_t(id)].positionId = id, positions[size_t(id)].ranking = id;
    positions[2].title = "Member";
    g.SetPositions(positions);
  }
};

}  // namespace

TEST_F(ClientGuildWindowsTest, TheMastersEditsGoOutAsTheirPackets) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  FillGuild();
  UIWindowMgr& windows = client.WindowManager();

  // The guild window opens on its first tab, which asks for relations, basics and members.
  auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::Guild));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("4F 01 04 00 00 00 4F 01 00 00 00 00 4F 01 01 00 00 00")))
      << server.LastError();

  // Members: Gina (row 1) becomes an officer, sent with OK.
  frame->SendMsg(nullptr, WindowMsg::SwitchTab, 1);
  auto* members = dynamic_cast<UIGuildWnd*>(windows.GetWindow(WindowId::GuildMemberManage));
  ASSERT_NE(members, nullptr);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("4F 01 01 00 00 00"))) << server.LastError();
  auto& memberPage = dynamic_cast<UIGuildMemberPage&>(members->Page());
  members->SendMsg(memberPage.PositionButton(1), WindowMsg::Command, UIGuildMemberPage::kPositionButton);
  members->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  members->SendMsg(nullptr, WindowMsg::Command, GuildOkButton::kId);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("55 01 10 00 82 84 1E 00 F2 49 02 00 01 00 00 00")))
      << server.LastError();

  // Positions: position 2's title and rate change, sent with OK.
  members->SendMsg(nullptr, WindowMsg::SwitchTab, 2);
  auto* positions = dynamic_cast<UIGuildWnd*>(windows.GetWindow(WindowId::GuildPositionManage));
  ASSERT_NE(positions, nullptr);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("4F 01 02 00 00 00"))) << server.LastError();
  auto& positionPage = dynamic_cast<UIGuildPositionPage&>(positions->Page());
  positionPage.TitleEdit(2)->SetText("Lantern bearers of the night");  // 28 bytes: 23 are sent
  positions->SendMsg(positionPage.TitleEdit(2), WindowMsg::Command, UIGuildPositionPage::kTitleEdit);
  EXPECT_EQ(positionPage.Pending().at(2).title, "Lantern bearers of the night");
  positionPage.RateEdit(2)->SetText("99");
  positions->SendMsg(positionPage.RateEdit(2), WindowMsg::Command, UIGuildPositionPage::kRateEdit);
  positions->SendMsg(nullptr, WindowMsg::Command, GuildOkButton::kId);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(
      "61 01 2C 00 02 00 00 00 00 00 00 00 02 00 00 00 32 00 00 00 "
      "4C 61 6E 74 65 72 6E 20 62 65 61 72 65 72 73 20 6F 66 20 74 68 65 20 00")))
      << server.LastError();
  windows.DeleteWindow(WindowId::Guild);
}

// A 24-bit bitmap file of w x h pixels, all one grey.
static std::string Bitmap(int32_t w, int32_t h) {
  const uint32_t row = (uint32_t(w) * 3 + 3) & ~3u, body = row * uint32_t(h < 0 ? -h : h);
  std::string b(54, '\0');
  auto put = [&b](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = char(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, 54 + body, 4), put(10, 54, 4), put(14, 40, 4), put(18, uint32_t(w), 4), put(22, uint32_t(h), 4);
  put(26, 1, 2), put(28, 24, 2), put(34, body, 4);
  b.append(body, char(0x80));
  return b;
}

// An emblem file counts as a picture only when it decodes whole, with the
// decoded picture's size: a sound header over a cut body is no picture.
TEST_F(ClientGuildWindowsTest, AnEmblemFileIsAPictureOnlyWhenItDecodes) {
  const struct {
    const char* what;
    std::string name, bytes;
    bool picture;
    int width, height;
  } cases[] = {
      {"a 24 x 24 bitmap", "good.bmp", Bitmap(24, 24), true, 24, 24},
      {"a 25 x 24 bitmap", "wide.bmp", Bitmap(25, 24), true, 25, 24},
      {"a 24 x 24 header over 40 bytes", "cut.bmp", Bitmap(24, 24).substr(0, 40), false, 0, 0},
      {"a body cut in its last row", "short.bmp", Bitmap(24, 24).substr(0, 54 + 72 * 23 + 10), false, 0, 0},
      {"a GIF header alone", "head.gif", std::string("GIF89a\x18\x00\x18\x00", 10), false, 0, 0},
      {"no picture", "text.bmp", "hello", false, 0, 0},
      {"an empty file", "empty.bmp", "", false, 0, 0},
  };
  for (const auto& c : cases) dir_.WriteFile("emblem/" + c.name, c.bytes);
  ClientGuildWindowData data(client.State(), {}, dir_.Path() + "/emblem");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ui::EmblemFileFacts facts = data.InspectEmblemFile(c.name);
    EXPECT_TRUE(facts.opened);
    EXPECT_EQ(facts.size, int64_t(c.bytes.size()));
    EXPECT_EQ(facts.image, c.picture);
    if (c.picture) {
      EXPECT_EQ(std::make_pair(facts.width, facts.height), std::make_pair(c.width, c.height));
    }
  }
}

TEST_F(ClientGuildWindowsTest, TheEmblemFolderIsReadByPlainNamesOnly) {
  dir_.WriteFile("emblem/b.bmp", Bitmap(24, 24));
  dir_.WriteFile("emblem/a.gif", std::string("GIF89a\x18\x00\x18\x00", 10));
  dir_.WriteFile("emblem/c.BMP", "BM");
  dir_.WriteFile("emblem/notes.txt", "x");
  dir_.WriteFile("secret.bmp", "BM");
  ClientGuildWindowData data(client.State(), {}, dir_.Path() + "/emblem");
  EXPECT_EQ(data.EmblemFolderFiles(), (std::vector<std::string>{"b.bmp", "c.BMP", "a.gif"}));
  const ui::EmblemFileFacts bmp = data.InspectEmblemFile("b.bmp");
  EXPECT_TRUE(bmp.opened && bmp.image);
  EXPECT_EQ(bmp.width, 24);
  EXPECT_EQ(bmp.size, 54 + 72 * 24);
  for (const char* hostile : {"../secret.bmp", "..\\secret.bmp", "..", "", "/etc/passwd", "c:secret.bmp"})
    EXPECT_FALSE(data.InspectEmblemFile(hostile).opened) << hostile;
  EXPECT_FALSE(data.RequestEmblemUpload(7, "a.gif"));  // waits for the background work
}

// The guild window is one frame whose tabs are windows of their own: a press
// on the strip switches to an allowed tab at the same place, and closing the
// window keeps its place and tab in the shared record, so the next opening
// comes back there. A record that does not fit (another size, a place off the
// screen, a tab past the last) opens the information tab at (0, 34).
TEST_F(ClientGuildWindowsTest, TheWindowReopensWhereAndOnTheTabItWasClosed) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  FillGuild();
  client.State().Guild().tabMask = 0x01 | 0x10;  // members and expelled members, no positions or notice
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(1024, 768);
  LayoutRecord* record = windows.GetLayoutRecord("GUILDWNDINFO");
  ASSERT_NE(record, nullptr);
  record->SetRect(0, 34, 400, 317);
  record->Set("CURTAB", 0);

  auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::Guild));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::GuildInfoManage), frame);
  frame->Move(120, 80);
  const struct {
    int pressX;  // in the tab strip, y 30
    int openId;  // the tab window open afterwards
  } kPresses[] = {
      {2 * 66 + 5, WindowId::GuildInfoManage},      // positions: not allowed
      {5 * 66 + 5, WindowId::GuildInfoManage},      // notice: not allowed
      {397, WindowId::GuildInfoManage},             // past the six tabs
      {66 + 5, WindowId::GuildMemberManage},        // members
      {66 + 30, WindowId::GuildMemberManage},       // the open tab again
      {4 * 66 + 5, WindowId::GuildBanishedMember},  // expelled members
  };
  int openId = WindowId::GuildInfoManage;
  for (const auto& p : kPresses) {
    SCOPED_TRACE(p.pressX);
    auto* open = dynamic_cast<UIGuildWnd*>(windows.GetWindow(openId));
    ASSERT_NE(open, nullptr);
    open->OnLBtnDown(p.pressX, 30);
    openId = p.openId;
    UIWindow* now = windows.GetWindow(p.openId);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetX(), 120);
    EXPECT_EQ(now->GetY(), 80);
  }
  windows.DeleteWindow(WindowId::Guild);
  EXPECT_EQ(windows.GetWindow(WindowId::GuildBanishedMember), nullptr);
  EXPECT_EQ(record->Get("X"), 120);
  EXPECT_EQ(record->Get("CURTAB"), 4);

  const struct {
    const char* what;
    int x, y, w, h, tab;
    int openId, openX, openY;
  } kRecords[] = {
      {"as closed", 120, 80, 400, 317, 4, WindowId::GuildBanishedMember, 120, 80},
      {"the overall page", 60, 90, 400, 317, 6, WindowId::GuildTotalInfo, 60, 90},
      {"the lower right corner", 1024 - 400, 768 - 317, 400, 317, 1, WindowId::GuildMemberManage, 1024 - 400,
       768 - 317},
      {"right of the screen", 1024 - 399, 80, 400, 317, 4, WindowId::GuildInfoManage, 0, 34},
      {"below the screen", 120, 768 - 316, 400, 317, 4, WindowId::GuildInfoManage, 0, 34},
      {"above the screen", 120, -1, 400, 317, 4, WindowId::GuildInfoManage, 0, 34},
      {"another size", 120, 80, 401, 317, 4, WindowId::GuildInfoManage, 0, 34},
      {"past the last tab", 120, 80, 400, 317, 9, WindowId::GuildInfoManage, 0, 34},
  };
  for (const auto& r : kRecords) {
    SCOPED_TRACE(r.what);
    record->SetRect(r.x, r.y, r.w, r.h);
    record->Set("CURTAB", r.tab);
    windows.MakeWindow(WindowId::Guild);
    for (int id = WindowId::GuildInfoManage; id <= WindowId::GuildTotalInfo; ++id)
      EXPECT_TRUE(id == r.openId || windows.GetWindow(id) == nullptr) << id;
    UIWindow* open = windows.GetWindow(r.openId);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetX(), r.openX);
    EXPECT_EQ(open->GetY(), r.openY);
    windows.DeleteWindow(WindowId::Guild);
  }
}

// The notice tab starts from the guild's notice; the master's send goes out
// as 0x016E (the guild id, a 60-byte subject and a 120-byte body, each cut
// with its 0) and leaves the record as it was until the server's notice
// comes; another member's press sends nothing.
TEST_F(ClientGuildWindowsTest, TheMastersNoticeGoesOutAsTypedAndTheRecordWaitsForTheServer) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  FillGuild();
  state::GuildRecord& guild = client.State().Guild();
  guild.noticeSubject = "Old news";
  guild.noticeBody = "Meet at dusk";
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    bool master;
    bool sent;
  } kCases[] = {{false, false}, {true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.master ? "the master" : "a member");
    guild.isMaster = c.master;
    windows.GetLayoutRecord("GUILDWNDINFO")->Set("CURTAB", 0);
    auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::GuildNotice));
    ASSERT_NE(frame, nullptr);
    auto& page = dynamic_cast<UIGuildNoticePage&>(frame->Page());
    EXPECT_STREQ(page.Subject()->GetText(), "Old news");
    EXPECT_STREQ(page.Body()->GetText(), "Meet at dusk");
    page.Subject()->SetText("New muster");
    page.Body()->SetText("Gather at the east gate");
    frame->SendMsg(page.SendButton(), WindowMsg::Command, UIGuildNoticePage::kSendId);
    std::vector<uint8_t> expected = {0x6E, 0x01, 7, 0, 0, 0};
    const std::string subject = "New muster", body = "Gather at the east gate";
    for (size_t i = 0; i < 60; ++i) expected.push_back(i < subject.size() ? uint8_t(subject[i]) : 0);
    for (size_t i = 0; i < 120; ++i) expected.push_back(i < body.size() ? uint8_t(body[i]) : 0);
    if (c.sent) {
      EXPECT_TRUE(server.Expect(expected)) << server.LastError();
    }
    EXPECT_EQ(guild.noticeSubject, "Old news");
    windows.DeleteWindow(WindowId::Guild);
  }
  // The member's press sent nothing: the first bytes after the page
  // requests were the master's notice. Nothing else is waiting.
  EXPECT_TRUE(server.ReadAvailable().empty());
}

// The guild helper of a player without a guild: its create button toggles
// the creation window at its right side, which follows the helper when the
// helper is dragged; the creation window refuses an empty name and a name
// with an item link in the chat and sends any other as 0x0165 with the
// player's character id, and stays open for the server's answer.
TEST_F(ClientGuildWindowsTest, TheGuildHelperFoundsAGuildOnlyByAProperName) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  roottest::LoadMessageTexts(client, {{2080, "a name is needed"}, {2812, " not as a name "}});
  client.State().Character().charId = 150001;
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(1024, 768);
  auto* helper = dynamic_cast<UIGuildHelperWnd*>(windows.MakeWindow(WindowId::GuildHelper));
  ASSERT_NE(helper, nullptr);
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kCreate);
  auto* create = dynamic_cast<UICreateGuildWnd*>(windows.GetWindow(WindowId::CreateGuild));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->GetX(), helper->GetX() + helper->GetWidth() + 2);
  EXPECT_EQ(create->GetY(), helper->GetY());
  // Dragged by its title bar, the helper takes the creation window along.
  helper->OnLBtnDown(20, 5);
  helper->OnMouseMove(60, 45);
  helper->OnLBtnUp(60, 45);
  EXPECT_EQ(create->GetX(), helper->GetX() + helper->GetWidth() + 2);
  EXPECT_EQ(create->GetY(), helper->GetY());

  const struct {
    const char* name;
    const char* said;  // nullptr: sent
  } kNames[] = {{"", "a name is needed"}, {"<ITEML>x</ITEML>", " not as a name "}, {"Lanterns", nullptr}};
  for (const auto& n : kNames) {
    SCOPED_TRACE(n.name);
    create->NameEdit()->SetText(n.name);
    const size_t mark = windows.RecentChatLines().size();
    create->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kOk);
    if (n.said) {
      ASSERT_EQ(windows.RecentChatLines().size(), mark + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, n.said);
    } else {
      std::vector<uint8_t> expected = {0x65, 0x01, 0xF1, 0x49, 0x02, 0x00};
      for (size_t i = 0; i < 24; ++i) expected.push_back(i < 8 ? uint8_t(n.name[i]) : 0);
      EXPECT_TRUE(server.Expect(expected)) << server.LastError();
    }
    EXPECT_EQ(windows.GetWindow(WindowId::CreateGuild), create);
  }
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kCreate);
  EXPECT_EQ(windows.GetWindow(WindowId::CreateGuild), nullptr);
  helper->SendMsg(nullptr, WindowMsg::Command, UIGuildHelperWnd::kOk);
  EXPECT_EQ(windows.GetWindow(WindowId::GuildHelper), nullptr);
  EXPECT_TRUE(server.ReadAvailable().empty());
}
