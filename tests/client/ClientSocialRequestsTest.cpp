// Requests of other players in the composed client: each packet opens its box
// with the request's name, and the proposal's ids stay for the answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/social/SocialRequestPort.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/party/UIRequestJoinPartyWnd.h"
#include "ui/social/UISocialAcceptWnds.h"

namespace {

// The id, two u32 ids and a 24-byte name.
std::vector<uint8_t> PairRequest(uint16_t id, uint32_t first, uint32_t second, const std::string& name) {
  std::vector<uint8_t> p(34, 0);
  p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
  for (int i = 0; i < 4; ++i) p[2 + i] = uint8_t(first >> (8 * i)), p[6 + i] = uint8_t(second >> (8 * i));
  for (size_t i = 0; i < name.size() && i < 24; ++i) p[10 + i] = uint8_t(name[i]);
  return p;
}

class ClientSocialRequestsTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientSocialRequestsTest, RequestsOpenTheirBoxesAndKeepTheProposersIds) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    uint16_t packet;
    int window;
  } cases[] = {
      {0x01E2, WindowId::CoupleAccept},
      {0x01F6, WindowId::BabyAccept},
      {0x0207, WindowId::JoinFriendAccept},
  };
  for (const auto& c : cases) {
    Deliver(PairRequest(c.packet, 111, 222, "Romeo"));
    auto* box = dynamic_cast<UIAcceptBox*>(windows.GetWindow(c.window));
    ASSERT_NE(box, nullptr) << std::hex << c.packet;
    EXPECT_EQ(box->Name(), "Romeo");
    windows.DeleteWindow(c.window);
  }
  SocialRequestPort& requests = Handlers().Port<SocialRequestPort>();
  EXPECT_EQ(requests.ProposerId(0), 111u);
  EXPECT_EQ(requests.ProposerId(1), 222u);
  // The guild invitation and the star place.
  std::vector<uint8_t> guild(30, 0);
  guild[0] = 0x6A, guild[1] = 0x01, guild[2] = 7;
  guild[6] = 'W';
  Deliver(guild);
  auto* invitation = dynamic_cast<UIJoinGuildAcceptWnd*>(windows.GetWindow(WindowId::JoinGuildAccept));
  ASSERT_NE(invitation, nullptr);
  EXPECT_EQ(invitation->GuildId(), 7u);
  EXPECT_EQ(invitation->Name(), "W");
  // A forbidden word in a guild's name is masked in the box.
  windows.DeleteWindow(WindowId::JoinGuildAccept);
  char word[] = "wolf";
  client.State().m_mannerFilter.AddWords({word});
  for (size_t i = 0; i < 8; ++i) guild[6 + i] = uint8_t("Wolfpack"[i]);
  Deliver(guild);
  invitation = dynamic_cast<UIJoinGuildAcceptWnd*>(windows.GetWindow(WindowId::JoinGuildAccept));
  ASSERT_NE(invitation, nullptr);
  EXPECT_EQ(invitation->Name().find("olf"), std::string::npos) << invitation->Name();
  EXPECT_NE(invitation->Name().find("pack"), std::string::npos) << invitation->Name();
  Deliver({0x53, 0x02, 10});
  auto* star = dynamic_cast<UIAcceptBox*>(windows.GetWindow(WindowId::StarPlaceAccept));
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->Lines(), std::vector<std::string>{star->MsgText(1263)});
  // An account on the highlighted list gets no friend requests: no box.
  client.ClientInfo().yellowAids = {static_cast<int32_t>(client.State().Character().accountId)};
  Deliver(PairRequest(0x0207, 111, 222, "Romeo"));
  EXPECT_EQ(windows.GetWindow(WindowId::JoinFriendAccept), nullptr);
}

// A join request (0x0AE7) opens its window, whose job picture names the
// requester's job as the client state's job names give it.
TEST_F(ClientSocialRequestsTest, AJoinRequestsJobPictureNamesTheJob) {
  client.State().BuildJobNames();
  std::vector<uint8_t> p = PairRequest(0x0AE7, 2000005, 150005, "Tomo");
  p.resize(38, 0);
  p[34] = 42, p[36] = 4;  // level 42, job 4
  Deliver(p);
  auto* window = dynamic_cast<UIRequestJoinPartyWnd*>(client.WindowManager().GetWindow(UIRequestJoinPartyWnd::kWindowId));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->JobIcon(), nullptr);
  EXPECT_EQ(window->JobIcon()->toolTip, client.State().GetJobName(4, -1));
  EXPECT_FALSE(window->JobIcon()->toolTip.empty());
}
