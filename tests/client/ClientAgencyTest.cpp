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
#include "ui/agency/UIAgencyControls.h"
#include "ui/agency/UIAgencyEntryWnds.h"
#include "ui/controls/UIEditVariants.h"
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
  // The chat window took one line, the text, since the mark; none for null.
  void ExpectSaidSince(size_t mark, const char* said) {
    const auto& lines = client.WindowManager().RecentChatLines();
    if (said) {
      ASSERT_EQ(lines.size(), mark + 1);
      EXPECT_EQ(lines.back().text, said);
    } else {
      EXPECT_EQ(lines.size(), mark);
    }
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
  EXPECT_EQ(list[0].Field("AuthToken"), "\x07") << "a text part ends at its first zero byte";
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

namespace {

// The register window checks its entry before it goes to the board's
// service: only a party leader registers, the level edits fall back to the
// player's level when they hold no number, and a range upside down is told in
// the chat with the window left open. An accepted entry is posted whole, the
// roles by the buttons, the name the player's own.
TEST_F(ClientAgencyTest, TheRegisterWindowSendsOnlyAnEntryItAccepts) {
  web.SetAnswer("/party/add", {200, R"({"Type": 1})"});
  web.SetAnswer("/party/get", {200, R"({"Type": 1, "data": null})"});
  roottest::LoadMessageTexts(client, {{3506, "not the leader"}, {3516, "levels upside down"}});
  CClientState& state = client.State();
  state.Status().baseLevel = 50;
  state.SetCharName("Hero");
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* what;
    bool leader;
    const char* minLevel;
    const char* maxLevel;
    const char* said;     // the chat line, or nothing
    const char* minShown;  // the minimum level edit afterwards (when the window stays)
    bool stays;
    bool posted;
  } kCases[] = {
      {"not the leader", false, "20", "60", "not the leader", "", false, false},
      {"no number below, 40 above", true, "xy", "40", "levels upside down", "45", true, false},
      {"an accepted range", true, "20", "60", nullptr, "", false, true},
  };
  size_t posts = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    state.Party().leader = c.leader;
    auto* form = dynamic_cast<UIRegisterPartyWnd*>(windows.MakeWindow(UIRegisterPartyWnd::kWindowId));
    ASSERT_NE(form, nullptr);
    form->MinLevelEdit()->SetText(c.minLevel);
    form->MaxLevelEdit()->SetText(c.maxLevel);
    form->MemoEdit()->SetText("come along");
    form->RoleButton(2)->SetSelected(true);  // a dealer
    form->RoleButton(3)->SetSelected(true);  // an assist
    form->RoleButton(0)->SetSelected(false);
    form->RoleButton(1)->SetSelected(false);
    const size_t mark = windows.RecentChatLines().size();
    form->SendMsg(nullptr, WindowMsg::Command, form->ButtonId());
    ExpectSaidSince(mark, c.said);
    UIWindow* open = windows.GetWindow(UIRegisterPartyWnd::kWindowId);
    EXPECT_EQ(open != nullptr, c.stays);
    if (c.stays) {
      ASSERT_EQ(open, form);
      EXPECT_STREQ(form->MinLevelEdit()->GetText(), c.minShown);
      windows.DeleteWindow(UIRegisterPartyWnd::kWindowId);
    }
    if (c.posted) {
      ASSERT_TRUE(PumpUntil([&] { return web.PostsTo("/party/add").size() == posts + 1 && Agency().Pending() == 0; }));
      ++posts;
      const auto add = web.PostsTo("/party/add").back();
      EXPECT_EQ(add.Names(), (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName", "CharName", "MinLV",
                                                       "MaxLV", "Tanker", "Healer", "Dealer", "Assist", "Type",
                                                       "Memo"}));
      EXPECT_EQ(add.Field("CharName"), "Hero");
      EXPECT_EQ(add.Field("MinLV"), "20");
      EXPECT_EQ(add.Field("MaxLV"), "60");
      EXPECT_EQ(add.Field("Tanker") + add.Field("Healer") + add.Field("Dealer") + add.Field("Assist"), "0011");
      EXPECT_EQ(add.Field("Type"), "0");
      EXPECT_EQ(add.Field("Memo"), "come along");
    } else {
      Web().ProcessAsyncResponses(1000);
      EXPECT_EQ(web.PostsTo("/party/add").size(), posts);
    }
  }
}

}  // namespace

namespace {

// The join button of the apply window asks the service about the party, and
// the answer decides: a base level outside the party's range or a party of
// one's own is told in the chat and the window stays; a fitting player's
// window closes for the join request; an answer without the party says so
// and closes the window.
TEST_F(ClientAgencyTest, TheApplyWindowsJoinFollowsTheServicesAnswer) {
  roottest::LoadMessageTexts(client, {{79, "in a party"}, {3416, "level outside"}, {3443, "no such party"}});
  CClientState& state = client.State();
  state.Status().baseLevel = 50;
  state.Party().leader = false;
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* what;
    const char* answer;
    bool inParty;
    const char* said;  // nullptr: nothing said
    bool stays;
  } kCases[] = {
      {"a range of 50 to 50", R"({"Type": 1, "data": [{"AID": 5, "GID": 6, "MinLV": 50, "MaxLV": 50}]})", false,
       nullptr, false},
      {"a range from 51", R"({"Type": 1, "data": [{"AID": 5, "GID": 6, "MinLV": 51, "MaxLV": 60}]})", false,
       "level outside", true},
      {"already in a party", R"({"Type": 1, "data": [{"AID": 5, "GID": 6, "MinLV": 1}]})", true, "in a party", true},
      {"no party", R"({"Type": 1, "data": []})", false, "no such party", false},
  };
  size_t asked = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    web.SetAnswer("/party/info", {200, c.answer});
    state.Party().members.clear();
    if (c.inParty) {
      MemberInfo mate;
      mate.present = 1, mate.accountId = 2000009, mate.charName = "Mate";
      state.Party().members.push_back(mate);
    }
    auto* apply = dynamic_cast<UIApplyForPartyWnd*>(windows.MakeWindow(UIApplyForPartyWnd::kWindowId));
    ASSERT_NE(apply, nullptr);
    CAdvenPartyInfo entry;
    entry.AID = 5, entry.GID = 6, entry.CharName = "Mira";
    apply->SetPartyInfo(entry);
    const size_t mark = windows.RecentChatLines().size();
    apply->SendMsg(nullptr, WindowMsg::Command, UIApplyForPartyWnd::kJoin);
    ASSERT_TRUE(PumpUntil([&] { return web.PostsTo("/party/info").size() == asked + 1 && Agency().Pending() == 0; }));
    ++asked;
    EXPECT_EQ(web.PostsTo("/party/info").back().Field("QueryAID"), "5");
    ExpectSaidSince(mark, c.said);
    EXPECT_EQ(windows.GetWindow(UIApplyForPartyWnd::kWindowId) != nullptr, c.stays);
    windows.DeleteWindow(UIApplyForPartyWnd::kWindowId);
  }
  state.Party().members.clear();
}

}  // namespace

namespace {

// The board's search posts the filter's fields the service reads: the
// level edits (the player's level less and more 5 when they hold no number),
// only the roles wanted, no purpose and no text when none are given, then
// the page.
TEST_F(ClientAgencyTest, TheBoardsSearchPostsOnlyTheWantedFilters) {
  web.SetAnswer("/party/list", {200, R"({"Type": 1, "totalPage": 1, "data": []})"});
  web.SetAnswer("/party/get", {200, R"({"Type": 1, "data": null})"});
  web.SetAnswer("/party/search", {200, R"({"Type": 1, "totalPage": 1, "data": [{"AID": 9, "CharName": "Oren"}]})"});
  client.State().Status().baseLevel = 50;
  auto* board = dynamic_cast<UIAdvenPartyBoardWnd*>(client.WindowManager().MakeWindow(UIAdvenPartyBoardWnd::kWindowId));
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Agency().Pending() == 0; }));
  board->MinLevelEdit()->SetText("x");
  board->MaxLevelEdit()->SetText("70");
  board->RoleButton(2)->SetSelected(true);  // a dealer
  board->RoleButton(3)->SetSelected(true);  // an assist
  board->SendMsg(nullptr, WindowMsg::Command, UIAdvenPartyBoardWnd::kSearch);
  ASSERT_TRUE(PumpUntil([&] { return web.PostsTo("/party/search").size() == 1 && Agency().Pending() == 0; }));
  const auto search = web.PostsTo("/party/search")[0];
  EXPECT_EQ(search.Names(), (std::vector<std::string>{"GID", "AID", "WorldName", "AuthToken", "MinLV", "MaxLV",
                                                      "Dealer", "Assist", "page"}));
  EXPECT_EQ(search.Field("MinLV"), "45");
  EXPECT_EQ(search.Field("MaxLV"), "70");
  EXPECT_EQ(search.Field("Dealer") + search.Field("Assist"), "11");
  EXPECT_EQ(search.Field("page"), "1");
  EXPECT_TRUE(board->SearchMode());
  ASSERT_EQ(Board(), board);
  EXPECT_EQ(board->Row(0)->Entry().CharName, "Oren");
}

}  // namespace
