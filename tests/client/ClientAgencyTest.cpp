// The recruitment board in the composed client: the board window posts to the
// scripts' service address with the login's token, the answers fill its rows
// and its own-entry controls, the quit path withdraws the player's entry, and
// a join answer naming a vanished master withdraws that master's entry.
#include <chrono>
#include <memory>
#include <thread>

#include "FakeWebService.h"
#include "FieldMap.h"
#include "client/work/ClientWebServices.h"
#include "contents/agency/AdventurerAgencyMgr.h"
#include "script/LuaBridge.h"
#include "shell/Environment.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "ui/agency/UIAdvenPartyBoardWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

constexpr uint32_t kAccount = 2000001;

class ClientAgencyTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(web.Ready());
    ASSERT_TRUE(client.Managers().CreateManager(Manager::AsyncWorkMgr));
    ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::AsyncWorkStart));
    CClientState& state = client.State();
    if (!state.m_luaBridge) {
      state.m_luaBridge = std::make_unique<script::CLuaBridge>();
      state.m_luaBridge->Open();
    }
    std::string error;
    ASSERT_TRUE(state.m_luaBridge->RunChunk("AssistAddr = \"" + web.Address() + "\"", "settings", &error)) << error;
    state.Login().area.webToken = {7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0};
    state.Login().area.hasWebToken = true;
    state.Character().accountId = kAccount;
    state.Party().leader = true;
  }
  void TearDown() override { client.Managers().DestroyManager(Manager::AsyncWorkMgr); }
  ClientWebServices& Web() { return dynamic_cast<ClientWebServices&>(client.Environment().web); }
  CAdventurerAgencyMgr& Agency() { return *Web().Agency(); }
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      Web().ProcessAsyncResponses(1000);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  UIAdvenPartyBoardWnd* Board() {
    return dynamic_cast<UIAdvenPartyBoardWnd*>(client.WindowManager().GetWindow(UIAdvenPartyBoardWnd::kWindowId));
  }
  testsupport::FakeWebService web;
};

TEST_F(ClientAgencyTest, TheBoardFillsFromTheServiceAndTheQuitWithdrawsTheOwnEntry) {
  web.SetAnswer("/party/list", {200, R"({"Type": 1, "totalPage": 3, "data": [{"AID": 5, "CharName": "Mira"}]})"});
  web.SetAnswer("/party/get", {200, R"({"Type": 1, "data": {"AID": 2000001, "Memo": "ours"}})"});
  web.SetAnswer("/party/del", {200, R"({"Type": 1})"});
  auto* board = dynamic_cast<UIAdvenPartyBoardWnd*>(client.WindowManager().MakeWindow(UIAdvenPartyBoardWnd::kWindowId));
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Agency().Pending() == 0 && Agency().Registered(); }));
  ASSERT_TRUE(web.WaitPosts(2));
  const auto list = web.PostsTo("/party/list");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Field("AID"), "2000001");
  EXPECT_EQ(list[0].Field("AuthToken"), std::string("\x07\x00\x07\x00\x07\x00\x07\x00\x07\x00\x07\x00\x07\x00\x07\x00", 16));
  EXPECT_EQ(list[0].Field("page"), "1");
  EXPECT_EQ(list[0].Names(), (std::vector<std::string>{"GID", "AID", "WorldName", "AuthToken", "page"}));
  const auto own = web.PostsTo("/party/get");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Names(), (std::vector<std::string>{"AID", "GID", "WorldName", "AuthToken"}));
  ASSERT_EQ(Board(), board);
  EXPECT_TRUE(board->Row(0)->HasEntry());
  EXPECT_EQ(board->Row(0)->Entry().CharName, "Mira");
  EXPECT_EQ(board->TotalPages(), 3);
  EXPECT_EQ(board->MyPartyRow()->Entry().Memo, "ours");
  EXPECT_TRUE(board->StopButton()->IsShown());

  // Leaving the game withdraws the entry (the shell's quit path); the open
  // board then refreshes and finds no entry of ours.
  web.SetAnswer("/party/get", {200, R"({"Type": 1, "data": null})"});
  client.Environment().web.StopRecruiting();
  EXPECT_EQ(client.Environment().web.PendingWebRequests(), 1);
  ASSERT_TRUE(PumpUntil([&] { return Agency().Pending() == 0; }));
  ASSERT_EQ(web.PostsTo("/party/del").size(), 1u);
  EXPECT_EQ(web.PostsTo("/party/del")[0].Field("MasterAID"), "2000001");
  EXPECT_EQ(web.PostsTo("/party/del")[0].Names(),
            (std::vector<std::string>{"AID", "WorldName", "AuthToken", "MasterAID"}));
  EXPECT_FALSE(Agency().Registered());
  EXPECT_FALSE(board->StopButton()->IsShown());
  EXPECT_EQ(web.PostsTo("/party/list").size(), 2u) << "the board refreshed";
}

TEST_F(ClientAgencyTest, AJoinAnswerThatFindsNoMasterWithdrawsThatMastersEntry) {
  web.SetAnswer("/party/del", {200, R"({"Type": 1})"});
  // 0x0AFA: two 24-byte names, the entry's master 4000000000, result 9.
  std::vector<uint8_t> packet = {0xFA, 0x0A};
  packet.resize(2 + 48, 0);
  for (uint8_t b : {0x00, 0x28, 0x6B, 0xEE}) packet.push_back(b);
  for (uint8_t b : {9, 0, 0, 0}) packet.push_back(b);
  Deliver(packet);
  ASSERT_TRUE(PumpUntil([&] { return web.PostsTo("/party/del").size() == 1 && Agency().Pending() == 0; }));
  EXPECT_EQ(web.PostsTo("/party/del")[0].Field("MasterAID"), "4000000000");
  EXPECT_FALSE(Agency().Registered());
}

}  // namespace
