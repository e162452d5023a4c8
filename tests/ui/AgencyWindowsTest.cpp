// The recruitment board's windows over a recording board manager: the level
// edits' defaults and their reset before a search, the filter a search sends,
// paging that repeats a search, the arrows by page, and the register window's
// checks before it hands an entry to the manager; the apply window's role
// balloons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/agency/UIAdvenPartyBoardWnd.h"
#include "ui/agency/UIAgencyEntryWnds.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "fakes/ui/agency/AgencyWindowPortsFakes.h"

namespace {

using uitest::UiTest;

// Records each request in call order and answers from fields the test sets. Nothing arrives by
// itself: a test fills list or registered and then delivers the answer through ListArrives.
class FakeBoard : public ui::FakeAgencyBoardServices {
 public:
  // page also carries the party's id for "info" calls, and entry stays at its defaults for
  // everything except "search" and "register".
  struct Call {
    std::string what;
    int32_t page = 0;
    CAdvenPartyInfo entry;
  };
  void LoadPartyList(int32_t page) override { calls.push_back({"list", page, {}}); }
  void SearchPartyList(const CAdvenPartyInfo& filter, int32_t page) override {
    calls.push_back({"search", page, filter});
  }
  void LoadMyParty() override { calls.push_back({"mine", 0, {}}); }
  void LoadPartyInfo(uint32_t aid) override { calls.push_back({"info", int32_t(aid), {}}); }
  void RegisterParty(const CAdvenPartyInfo& entry) override { calls.push_back({"register", 0, entry}); }
  void StopRecruiting() override { calls.push_back({"stop", 0, {}}); }
  bool Registered() override { return registered; }
  std::vector<CAdvenPartyInfo> PartyList() override { return list; }
  std::vector<std::string> What() const {
    std::vector<std::string> out;
    // A page of 0 is left out, so calls without a page read as a bare word: {"mine", 0} gives
    // "mine", {"list", 2} gives "list 2".
    for (const Call& c : calls) out.push_back(c.what + (c.page ? " " + std::to_string(c.page) : ""));
    return out;
  }
  std::vector<Call> calls;
  bool registered = false;
  std::vector<CAdvenPartyInfo> list;
};

class AgencyWindowsTest : public UiTest {
 protected:
  // Level 50 is what makes 45 and 55 the default level range in the tests below, and the leader
  // flag is why opening the board also asks for the player's own entry.
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    h.State().Status().baseLevel = 50;
    h.State().Party().leader = true;
    RegisterAgencyWindows(m.Registry(), &board);
  }
  // The windows were registered with a pointer to board, which is destroyed before the fixture's
  // base class and its window manager, so they have to go first.
  void TearDown() override { m.RemoveAllWindows(); }
  UIAdvenPartyBoardWnd* Board() { return dynamic_cast<UIAdvenPartyBoardWnd*>(m.MakeWindow(324)); }
  UIRegisterPartyWnd* Register() { return dynamic_cast<UIRegisterPartyWnd*>(m.MakeWindow(323)); }
  void Command(UIWindow* window, int id, intptr_t value = 0, intptr_t tag = 0) {
    window->SendMsg(nullptr, WindowMsg::Command, id, value, tag, 0);
  }
  // Stands in for the server's answer. The page count is set before the refresh, because the
  // refresh brings the arrows and the current page into line with it.
  void ListArrives(UIAdvenPartyBoardWnd* w, int32_t pages) {
    w->SetTotalPages(pages);
    w->SendMsg(nullptr, WindowMsg::Refresh);
  }
  std::vector<std::string> ChatTexts() {
    std::vector<std::string> out;
    for (const auto& [text, colour] : h.Chat().lines) out.push_back(text);
    return out;
  }
  FakeBoard board;
};

TEST_F(AgencyWindowsTest, TheLevelEditsStartAroundThePlayersLevel) {
  // The range is the level minus and plus 5, with the minimum held at 1: level 3 would give -2 to
  // 8 and shows 1 to 8, while level 50 gives 45 to 55.
  for (const auto& [level, low, high] : {std::tuple{3, "1", "8"}, std::tuple{50, "45", "55"}}) {
    h.State().Status().baseLevel = level;
    auto* w = Board();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->MinLevelEdit()->GetText(), low);
    EXPECT_STREQ(w->MaxLevelEdit()->GetText(), high);
    auto* r = Register();
    EXPECT_STREQ(r->MinLevelEdit()->GetText(), low);
    EXPECT_STREQ(r->MaxLevelEdit()->GetText(), high);
    // Both windows are closed so that the next round opens them afresh with the new level. That is
    // why the opening requests appear twice below; the register window adds none of its own.
    m.RemoveAllWindows();
  }
  // Opening asks for page 1 and, for a party leader, the player's own entry.
  EXPECT_EQ(board.What(), (std::vector<std::string>{"list 1", "mine", "list 1", "mine"}));
}

TEST_F(AgencyWindowsTest, ASearchResetsBadLevelsAndSendsTheFilter) {
  auto* w = Board();
  // Drops the requests made by opening, so that the search becomes calls[0].
  board.calls.clear();
  // Text that is no number and an empty field are both replaced, in the edits themselves as well
  // as in the filter sent.
  w->MinLevelEdit()->SetText("abc");
  w->MaxLevelEdit()->SetText("");
  w->SearchEdit()->SetText("hunt");
  w->RoleButton(2)->SetSelected(true);
  w->SendMsg(w->PurposeList(), WindowMsg::ChooseListRow, 3);
  Command(w, UIAdvenPartyBoardWnd::kSearch);
  EXPECT_STREQ(w->MinLevelEdit()->GetText(), "45");
  EXPECT_STREQ(w->MaxLevelEdit()->GetText(), "55");
  ASSERT_EQ(board.What(), (std::vector<std::string>{"search 1"}));
  // This reference points into the calls vector, so it must not be used after the next request is
  // recorded; the second search below may move the elements.
  const CAdvenPartyInfo& filter = board.calls[0].entry;
  EXPECT_EQ(filter.MinLV, 45u);
  EXPECT_EQ(filter.MaxLV, 55u);
  EXPECT_EQ(filter.Type, 3u);
  EXPECT_EQ(filter.Memo, "hunt");
  EXPECT_TRUE(filter.Dealer);
  EXPECT_FALSE(filter.Tanker || filter.Healer || filter.Assist);
  // Refresh stays disabled from the request until the list arrives; the arrows test sees it
  // enabled again after ListArrives.
  EXPECT_TRUE(w->RefreshButton()->IsDisabled());

  // Initialize brings the filter back to "any".
  Command(w, UIAdvenPartyBoardWnd::kInitialize);
  EXPECT_FALSE(w->SearchMode());
  Command(w, UIAdvenPartyBoardWnd::kSearch);
  EXPECT_EQ(board.calls.back().entry.Type, 0u);
  EXPECT_FALSE(board.calls.back().entry.Dealer);
  EXPECT_EQ(board.calls.back().entry.Memo, "");
}

TEST_F(AgencyWindowsTest, PagingRepeatsASearchAndAfterRefreshLoadsThePlainList) {
  auto* w = Board();
  ListArrives(w, 5);
  Command(w, UIAdvenPartyBoardWnd::kSearch);
  ListArrives(w, 5);
  board.calls.clear();
  // The search left the board on page 1 in search mode, so Next repeats the search with page 2
  // instead of loading the plain list.
  Command(w, UIAdvenPartyBoardWnd::kNext);
  ListArrives(w, 5);
  Command(w, UIAdvenPartyBoardWnd::kNext);
  EXPECT_EQ(board.What(), (std::vector<std::string>{"search 2", "search 3"}));
  EXPECT_EQ(w->Page(), 3);
  // Refresh ends the search and goes back from page 3 to page 1, so the following Next loads plain
  // page 2. For a leader each plain load also asks for the own entry.
  Command(w, UIAdvenPartyBoardWnd::kRefresh);
  ListArrives(w, 5);
  Command(w, UIAdvenPartyBoardWnd::kNext);
  EXPECT_EQ(board.What(), (std::vector<std::string>{"search 2", "search 3", "list 1", "mine", "list 2", "mine"}));
}

TEST_F(AgencyWindowsTest, TheArrowsFollowThePageAndTheRowsShowTenEntries) {
  auto* w = Board();
  // Two entries more than the ten rows hold; ids count up from 100, so the last row, index 9, must
  // show 109.
  for (int i = 0; i < 12; ++i) {
    CAdvenPartyInfo e;
    e.AID = 100 + uint32_t(i);
    e.MinLV = 1, e.MaxLV = 1000;
    board.list.push_back(e);
  }
  ListArrives(w, 1);
  EXPECT_TRUE(w->PrevButton()->IsDisabled());
  EXPECT_TRUE(w->NextButton()->IsDisabled());
  EXPECT_FALSE(w->RefreshButton()->IsDisabled());
  EXPECT_TRUE(w->Row(9)->HasEntry());
  EXPECT_EQ(w->Row(9)->Entry().AID, 109u);
  EXPECT_EQ(w->Row(0)->LevelText(), "1~1000");
  EXPECT_EQ(w->PageLabel()->Text(), "1 / 1");

  // The commands go straight to the window, so the disabled arrow does not stop them and the page
  // moves from 1 to 3 before the five-page answer arrives.
  Command(w, UIAdvenPartyBoardWnd::kNext);
  Command(w, UIAdvenPartyBoardWnd::kNext);
  ListArrives(w, 5);
  EXPECT_EQ(w->Page(), 3);
  EXPECT_FALSE(w->PrevButton()->IsDisabled());
  EXPECT_FALSE(w->NextButton()->IsDisabled());
  // Fewer pages than the page shown: the page follows.
  ListArrives(w, 2);
  EXPECT_EQ(w->Page(), 2);
  EXPECT_TRUE(w->NextButton()->IsDisabled());
}

TEST_F(AgencyWindowsTest, TheOwnEntryShowsOnlyForARegisteredLeader) {
  auto* w = Board();
  // The window picks up the flag when a list arrives, so each change here is followed by
  // ListArrives.
  board.registered = true;
  ListArrives(w, 1);
  EXPECT_TRUE(w->MyPartyRow()->IsShown());
  EXPECT_TRUE(w->StopButton()->IsShown());
  EXPECT_FALSE(w->RegisterButton()->IsShown());
  Command(w, UIAdvenPartyBoardWnd::kStop);
  EXPECT_EQ(board.calls.back().what, "stop");

  board.registered = false;
  ListArrives(w, 1);
  EXPECT_FALSE(w->MyPartyRow()->IsShown());
  EXPECT_TRUE(w->RegisterButton()->IsShown());
  EXPECT_FALSE(w->RegisterButton()->text.empty());

  h.State().Party().leader = false;
  ListArrives(w, 1);
  EXPECT_TRUE(w->RegisterButton()->IsShown());
  EXPECT_TRUE(w->RegisterButton()->text.empty()) << "no caption for a player who leads no party";
}

TEST_F(AgencyWindowsTest, TheRegisterWindowChecksBeforeItSendsTheEntry) {
  char word[] = "curse";
  h.State().m_mannerFilter.AddWords({word});
  // line is the number of the message expected in the chat, and staysOpen tells whether the window
  // is still there after the button was pressed.
  struct Case {
    const char* name;
    bool leader;
    const char* min;
    const char* max;
    const char* memo;
    int line;  // 0: none
    bool sent;
    bool staysOpen;
  };
  // In the first case "xy" is reset to 45, which lies above the maximum of 40, so the order check
  // fails. A player without a party to lead gets a message and the window closes with nothing
  // sent.
  for (const Case& c : {Case{"levels the wrong way", true, "xy", "40", "", 3516, false, true},
                        Case{"a forbidden word", true, "10", "20", "a curse", 3372, false, true},
                        Case{"no party leader", false, "10", "20", "", 3506, false, false},
                        Case{"a good entry", true, "10", "20", "go", 0, true, false}}) {
    SCOPED_TRACE(c.name);
    h.State().Party().leader = c.leader;
    h.Chat().lines.clear();
    board.calls.clear();
    auto* r = Register();
    r->MinLevelEdit()->SetText(c.min);
    r->MaxLevelEdit()->SetText(c.max);
    r->MemoEdit()->SetText(c.memo);
    // The register window starts with its roles selected, unlike the board's search, so clearing
    // button 1 must leave Healer as the only role off.
    r->RoleButton(1)->SetSelected(false);
    r->SendMsg(r->PurposeList(), WindowMsg::ChooseListRow, 5);
    // The button's id depends on whether an entry is already registered, so it is asked from the
    // window.
    Command(r, r->ButtonId());
    if (c.line) {
      EXPECT_EQ(ChatTexts(), (std::vector<std::string>{r->MsgText(c.line)}));
    } else {
      EXPECT_TRUE(h.Chat().lines.empty());
    }
    EXPECT_EQ(!board.calls.empty(), c.sent);
    EXPECT_EQ(m.GetWindow(323) != nullptr, c.staysOpen);
    if (c.line == 3516) {
      EXPECT_STREQ(r->MinLevelEdit()->GetText(), "45") << "the bad minimum was reset";
    }
    if (c.sent) {
      const CAdvenPartyInfo& e = board.calls[0].entry;
      EXPECT_EQ(e.MinLV, 10u);
      EXPECT_EQ(e.MaxLV, 20u);
      EXPECT_EQ(e.Type, 5u);
      EXPECT_EQ(e.Memo, "go");
      EXPECT_TRUE(e.Tanker && e.Dealer && e.Assist);
      EXPECT_FALSE(e.Healer);
    }
    m.RemoveAllWindows();
  }
  // The button made follows the registered flag.
  board.registered = true;
  EXPECT_EQ(Register()->ButtonId(), UIRegisterPartyWnd::kModify);
}

TEST_F(AgencyWindowsTest, TheApplyWindowShowsARolesBalloonInsideItsPictureAndAsksForTheParty) {
  auto* a = dynamic_cast<UIApplyForPartyWnd*>(m.MakeWindow(345));
  ASSERT_NE(a, nullptr);
  CAdvenPartyInfo e;
  e.AID = 77;
  a->SetPartyInfo(e);
  // At height 100 the picture covers x from 61 to 75, both included, with 60 and 76 just outside;
  // the last point has a fitting x but lies too low.
  for (const auto& [x, y, shown] : {std::tuple{60, 100, false}, std::tuple{61, 100, true}, std::tuple{75, 95, true},
                                    std::tuple{76, 100, false}, std::tuple{70, 112, false}}) {
    SCOPED_TRACE(x);
    h.Mode().balloons.clear();
    a->OnMouseHover(x, y);
    ASSERT_EQ(h.Mode().balloons.size(), shown ? 1u : 0u);
    if (shown) {
      EXPECT_EQ(h.Mode().balloons[0].text, a->MsgText(3420));
    }
  }
  // Joining asks for the party's details by the id given in SetPartyInfo. It is the only request
  // recorded, so neither opening the window nor hovering sent one.
  Command(a, UIApplyForPartyWnd::kJoin);
  ASSERT_EQ(board.What(), (std::vector<std::string>{"info 77"}));
}

}  // namespace
