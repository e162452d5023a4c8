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
#include "client/ports/ClientManagerChain.h"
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

std::vector<uint8_t> ClanInfo() {
  std::vector<uint8_t> p{0x8A, 0x09, 0, 0, 2, 0, 0, 0};
  Text(p, "Sword Clan", 24);
  Text(p, "Raymond", 24);
  Text(p, "prontera.gat", 16);
  p.push_back(1);
  p.push_back(1);
  Text(p, "Crescent", 24);
  Text(p, "Vile Wind", 24);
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
  auto shown = [clan](size_t line) { return clan->Lines().at(line).text; };
  EXPECT_NE(shown(0).find("Sword Clan"), std::string::npos);
  EXPECT_NE(shown(2).find("Raymond"), std::string::npos);
  EXPECT_EQ(shown(4), "   128");
  std::vector<std::string> related;
  for (const auto& line : clan->Lines())
    if (line.x == 204) related.push_back(line.text);
  EXPECT_EQ(related, (std::vector<std::string>{"Crescent", "Vile Wind"}));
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
