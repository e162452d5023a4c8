// Requests of other players in the composed client: each packet opens its box
// with the request's name, and the proposal's ids stay for the answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/social/SocialRequestPort.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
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

namespace {

// 0x0AE7: the two ids, a 24-byte name, level and job.
std::vector<uint8_t> JoinRequest(uint32_t first, uint32_t second, const std::string& name, uint16_t level = 10) {
  std::vector<uint8_t> p = PairRequest(0x0AE7, first, second, name);
  p.resize(38, 0);
  p[34] = uint8_t(level), p[35] = uint8_t(level >> 8);
  return p;
}

// 0x0AF8: the request's two ids and the answer.
testsupport::ByteString JoinAnswer(uint32_t first, uint32_t second, bool accept) {
  testsupport::ByteString out{0xF8, 0x0A};
  testsupport::PutU32(out, first);
  testsupport::PutU32(out, second);
  out.push_back(accept ? 1 : 0);
  return out;
}

class ClientJoinRequestTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(mode_, nullptr);
    ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_));
  }
  UIRequestJoinPartyWnd* Window() {
    return dynamic_cast<UIRequestJoinPartyWnd*>(client.WindowManager().GetWindow(UIRequestJoinPartyWnd::kWindowId));
  }
  // The window manager's frame: deleted windows go.
  void Frame() { client.WindowManager().ProcessInput(client.GetShell().modeContext.mouse); }

  std::unique_ptr<CMode> mode_;
  testsupport::FakeServer server_;
};

}  // namespace

// Requests are shown one at a time in arrival order; each button answers the
// request shown with 0x0AF8 (the close button refuses); a refusal with the box
// ticked ignores that requester: its waiting request is skipped unanswered
// and its later ones never open the window; the last answer closes it.
TEST_F(ClientJoinRequestTest, RequestsAreAnsweredInTurnAndBlockedRequestersIgnored) {
  Deliver(JoinRequest(11, 21, "Ann"));
  Deliver(JoinRequest(12, 22, "Bob"));
  Deliver(JoinRequest(13, 23, "Cid"));
  Deliver(JoinRequest(14, 22, "Bob2"));  // the same second id as Bob's
  Deliver(JoinRequest(15, 25, "Dee"));
  const struct Step {
    const char* what;
    int button;
    bool tick;
    uint32_t shownA, shownB;
    bool accept;
  } steps[] = {
      {"accept the first", UIRequestJoinPartyWnd::kAccept, false, 11, 21, true},
      {"refuse and block the second", UIRequestJoinPartyWnd::kRefuse, true, 12, 22, false},
      {"the third, after the block; the close button refuses", UIRequestJoinPartyWnd::kClose, false, 13, 23, false},
      {"the blocked requester's waiting one is skipped", UIRequestJoinPartyWnd::kAccept, false, 15, 25, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    UIRequestJoinPartyWnd* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Shown().requesterA, s.shownA);
    EXPECT_EQ(window->Shown().requesterB, s.shownB);
    ASSERT_NE(window->BlockBox(), nullptr);
    window->BlockBox()->SetCheckQuiet(s.tick ? 1 : 0);
    window->SendMsg(nullptr, WindowMsg::Command, s.button);
    ASSERT_TRUE(server_.Expect(JoinAnswer(s.shownA, s.shownB, s.accept))) << server_.LastError();
    if (UIRequestJoinPartyWnd* still = Window()) {
      EXPECT_EQ(still->BlockBox()->GetState(), 0);  // unticked for the next request
    }
  }
  Frame();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(server_.ReadAvailable().empty());
  // The blocked id stays blocked: no window; another id opens it again.
  Deliver(JoinRequest(16, 22, "Bob3"));
  EXPECT_EQ(Window(), nullptr);
  Deliver(JoinRequest(17, 27, "Eve"));
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Shown().requesterA, 17u);
}

// The question names the requester and is laid out at y 20 when it wraps
// into three lines, else at y 30; a refusal answers it.
TEST_F(ClientJoinRequestTest, TheQuestionNamesTheRequesterAndTakesItsPlace) {
  roottest::LoadMessageTexts(client, {{3378, "[%s] asks to join your party."}});
  for (const std::string& name : {std::string("Tomo"), std::string(23, 'N'), std::string(23, 'W')}) {
    SCOPED_TRACE(name);
    Deliver(JoinRequest(31, 41, name));
    UIRequestJoinPartyWnd* window = Window();
    ASSERT_NE(window, nullptr);
    std::string joined;
    for (const std::string& line : window->MessageLines()) joined += line;
    EXPECT_EQ(joined, "[" + name + "] asks to join your party.");
    EXPECT_EQ(window->MessageY(), window->MessageLines().size() == 3 ? 20 : 30);
    window->SendMsg(nullptr, WindowMsg::Command, UIRequestJoinPartyWnd::kRefuse);
    ASSERT_TRUE(server_.Expect(JoinAnswer(31, 41, false))) << server_.LastError();
    Frame();
    EXPECT_EQ(Window(), nullptr);
  }
}
