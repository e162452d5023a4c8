// The clan and the guild's further windows in the composed client: the clan
// packets fill the record the clan window shows, and the guild helper, the
// reason dialogs and the guild window's skill, expelled, notice and ranking
// pages are made by the client's window manager with the client's facts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/contents/ClientContents.h"
#include "client/ports/ClientManagerChain.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "shell/Ports.h"
#include "mode/game/GameMode.h"
#include "ui/guild/UIClanInfoWnd.h"
#include "ui/guild/UIGuildHelperWnds.h"
#include "ui/guild/UIGuildListPages.h"
#include "ui/guild/UIGuildNoticePage.h"
#include "ui/guild/UIGuildReasonWnds.h"
#include "ui/guild/UIGuildSkillPage.h"
#include "ui/guild/UIGuildWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace {

void Text(std::vector<uint8_t>& p, const std::string& text, size_t width) {
  std::vector<uint8_t> field(width, 0);
  std::copy(text.begin(), text.begin() + static_cast<long>(std::min(text.size(), width)), field.begin());
  p.insert(p.end(), field.begin(), field.end());
}

std::vector<uint8_t> ClanInfo(const std::vector<std::string>& allies = {"Crescent"},
                              const std::vector<std::string>& hostile = {"Vile Wind"}) {
  std::vector<uint8_t> p{0x8A, 0x09, 0, 0, 2, 0, 0, 0};
  Text(p, "Sword Clan", 24);
  Text(p, "Raymond", 24);
  Text(p, "prontera.gat", 16);
  p.push_back(uint8_t(allies.size()));
  p.push_back(uint8_t(hostile.size()));
  for (const std::string& name : allies) Text(p, name, 24);
  for (const std::string& name : hostile) Text(p, name, 24);
  p[2] = uint8_t(p.size());
  p[3] = uint8_t(p.size() >> 8);
  return p;
}

class ClientClanTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientClanTest, ClanPacketsFillWhatTheClanWindowShows) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  // The clan record is one of the managers the start-up makes.
  ASSERT_TRUE(client.Managers().CreateManager(Manager::ClanInfoMgr));
  UIWindowMgr& windows = client.WindowManager();
  auto* clan = dynamic_cast<UIClanInfoManageWnd*>(windows.MakeWindow(WindowId::ClanInfoManage));
  ASSERT_NE(clan, nullptr);
  Deliver(ClanInfo());
  Deliver({0x88, 0x09, 0x80, 0x00, 0xF4, 0x01});
  auto shown = [&clan](size_t line) { return clan->Lines().at(line).text; };
  EXPECT_NE(shown(0).find("Sword Clan"), std::string::npos);
  EXPECT_NE(shown(2).find("Raymond"), std::string::npos);
  EXPECT_EQ(shown(4), "   128");
  std::vector<std::string> related;
  for (const auto& line : clan->Lines())
    if (line.x == 204) related.push_back(line.text);
  EXPECT_EQ(related, (std::vector<std::string>{"Crescent", "Vile Wind"}));
  // The packets carry no level: the window opened in a clan shows level 1.
  EXPECT_EQ(shown(1), std::string(clan->MsgText(2356)) + " : 0");
  windows.DeleteWindow(WindowId::ClanInfoManage);
  clan = dynamic_cast<UIClanInfoManageWnd*>(windows.MakeWindow(WindowId::ClanInfoManage));
  ASSERT_NE(clan, nullptr);
  EXPECT_EQ(shown(1), std::string(clan->MsgText(2356)) + " : 1");
  // Leaving the clan empties the record.
  Deliver({0x89, 0x09});
  EXPECT_EQ(shown(0).find("Sword Clan"), std::string::npos);
  EXPECT_EQ(shown(4), "   0");
  windows.DeleteWindow(WindowId::ClanInfoManage);
  client.Managers().DestroyManager(Manager::ClanInfoMgr);
}

TEST_F(ClientClanTest, TheClientMakesTheGuildHelperDialogsAndPages) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  UIWindowMgr& windows = client.WindowManager();
  EXPECT_NE(dynamic_cast<UIGuildHelperWnd*>(windows.MakeWindow(WindowId::GuildHelper)), nullptr);
  EXPECT_NE(dynamic_cast<UIGuildTipWnd*>(windows.MakeWindow(WindowId::GuildTip)), nullptr);
  EXPECT_NE(dynamic_cast<UICreateGuildWnd*>(windows.MakeWindow(WindowId::CreateGuild2)), nullptr);
  EXPECT_NE(dynamic_cast<UIGuildLeaveReasonDescWnd*>(windows.MakeWindow(WindowId::GuildLeaveReasonDesc)), nullptr);
  EXPECT_NE(dynamic_cast<UIGuildBanReasonDescWnd*>(windows.MakeWindow(WindowId::GuildBanReasonDesc)), nullptr);
  windows.SetScreenSize(800, 600);  // the null back end has no screen of its own
  for (int tab : {3, 4, 5, 6}) {
    LayoutRecord* layout = windows.GetLayoutRecord("GUILDWNDINFO");
    layout->SetRect(0, 34, 400, 317);
    layout->Set("CURTAB", tab);
    auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::Guild));
    ASSERT_NE(frame, nullptr) << tab;
    EXPECT_EQ(frame->TabIndex(), tab);
    // The pages read the client's further facts through the guild window's port.
    EXPECT_NE(frame->Data().Extra(), nullptr);
    windows.DeleteWindow(WindowId::Guild);
  }
}

// The clan window keeps its place in the clan layout record: a record not of
// exactly 400 x 317 inside the screen opens it at (0, 34), a valid one where
// it says, and a moved window writes its place back when it goes. Of four
// allied clans the first three are shown; the managed map is named by its
// ".rsw" name.
TEST_F(ClientClanTest, TheClanWindowKeepsItsPlaceAndShowsThreeClansOfARelation) {
  roottest::ClientNullRenderer renderer(client, 800, 600);
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::ClanInfoMgr));
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    int x, y, width, height, openX, openY;
  };
  for (const Case& c : {Case{120, 80, 400, 317, 120, 80}, Case{120, 80, 400, 300, 0, 34},
                        Case{700, 80, 400, 317, 0, 34}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
    windows.GetLayoutRecord("CLANWNDINFO")->SetRect(c.x, c.y, c.width, c.height);
    UIWindow* clan = windows.MakeWindow(WindowId::ClanInfoManage);
    ASSERT_NE(clan, nullptr);
    EXPECT_EQ(std::vector<int>({clan->GetX(), clan->GetY()}), std::vector<int>({c.openX, c.openY}));
    clan->Move(30, 40);
    windows.DeleteWindow(WindowId::ClanInfoManage);
    windows.OnProcess();
    const WndInfo stored = windows.GetLayoutRecord("CLANWNDINFO")->Rect();
    EXPECT_EQ(std::vector<int>({stored.x, stored.y, stored.width, stored.height}),
              std::vector<int>({30, 40, 400, 317}));
  }
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_TRUE(contents && contents->MapInfo());
  contents->MapInfo()->SetDisplayName("prontera.rsw", "Prontera", false);
  auto* clan = dynamic_cast<UIClanInfoManageWnd*>(windows.MakeWindow(WindowId::ClanInfoManage));
  ASSERT_NE(clan, nullptr);
  Deliver(ClanInfo({"Crescent", "Dawn", "Ember", "Frost"}, {"Vile Wind"}));
  std::vector<std::string> allies, hostile;
  bool mapByRswName = false;
  for (const auto& line : clan->Lines()) {
    if (line.x == 204) (line.y < 229 ? allies : hostile).push_back(line.text);
    if (line.y == 113) mapByRswName = line.text.find("Prontera") != std::string::npos;
  }
  EXPECT_EQ(allies, (std::vector<std::string>{"Crescent", "Dawn", "Ember"}));
  EXPECT_EQ(hostile, std::vector<std::string>{"Vile Wind"});
  EXPECT_TRUE(mapByRswName);
  windows.DeleteWindow(WindowId::ClanInfoManage);
  client.Managers().DestroyManager(Manager::ClanInfoMgr);
}

// The guild window's information tab places its online count by the service
// type, which the client reads from the edition's language type as every
// window does.
TEST_F(ClientClanTest, TheGuildWindowsServiceTypeIsTheEditionsLanguage) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  UIWindowMgr& windows = client.WindowManager();
  windows.GetLayoutRecord("GUILDWNDINFO")->Set("CURTAB", 0);
  auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::Guild));
  ASSERT_NE(frame, nullptr);
  for (int language : {0, 1, 14}) {
    client.ClientInfo().languageType = language;
    EXPECT_EQ(frame->Data().ServiceType(), language);
  }
  windows.DeleteWindow(WindowId::Guild);
}
