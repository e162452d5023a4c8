// The messenger: its two lists, its size rules, scrolling, the button bar of
// each tab, the member menu and its commands, the member actions with their
// questions, the function limit, and the friend options window.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/whisper/UIWhisperWnd.h"
#include "fakes/ui/info/InfoWindowPortsFakes.h"
#include "fakes/ui/messenger/UIMessengerGroupWndFakes.h"
#include "fakes/ui/whisper/UIWhisperWndFakes.h"

namespace {

using uitest::UiTest;
using Entries = std::vector<std::pair<int, int>>;

class FakeFacts : public ui::FakeMessengerFacts {
 public:
  Gauge PlayerGauge() override { return {500, 900, 40, 90}; }
  bool MemberGauge(uint32_t accountId, Gauge* out) override {
    if (accountId != 2) return false;
    *out = {100, 200, 10, 20};
    return true;
  }
  std::string CharacterName(uint32_t charId) override { return charId == 77 ? "Late" : ""; }
};

MemberInfo Member(uint32_t account, const std::string& name, int role = 1, int offline = 0) {
  MemberInfo m;
  m.accountId = account;
  m.charId = account + 1000;
  m.charName = name;
  m.mapName = "prontera.rsw";
  m.state = role;
  m.offline = offline;
  return m;
}

class MessengerTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    h.State().SetCharName("Me");
    h.Mode().modeType = 1;
    RegisterMessengerWindows(m.Registry(), &facts, &options);
    m.Registry().constructors.messageBox = [this](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
      asked.push_back(spec.text);
      h.Script([this](uitest::UiHarness&) { m.SetModalResult(answer); });
      auto* box = new UIWindow();
      box->Create(10, 10);
      return box;
    };
  }
  UIMessengerGroupWnd* Open(int tab) {
    wnd = dynamic_cast<UIMessengerGroupWnd*>(m.MakeWindow(UIMessengerGroupWnd::kWindowId));
    if (wnd) wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, tab == 0 ? 1 : 2);
    return wnd;
  }
  void Party(bool leader) {
    h.State().AddPartyMember(Member(1, "Me", leader ? 0 : 1));
    h.State().AddPartyMember(Member(2, "Ann", leader ? 1 : 0));
    h.State().AddPartyMember(Member(3, "Cid", 1, 1));
    h.State().Party().leader = leader;
    h.State().Party().name = "Lanterns";
  }
  // Selects the n-th visible row as a click would.
  void Select(int n) { wnd->HitTestRow(10, 17 + wnd->RowHeight() * n + 1); }
  void Control(int id) { wnd->SendMsg(nullptr, WindowMsg::Command, id); }

  FakeFacts facts;
  FakeFriendOptions options;
  UIMessengerGroupWnd* wnd = nullptr;
  std::vector<std::string> asked;
  int answer = kAnswerNo;
};

TEST_F(MessengerTest, SizesKeepWholeRowsPerTabAndSizeMode) {
  ASSERT_NE(Open(1), nullptr);
  const struct {
    int tab, control, width, height, rows;
  } cases[] = {
      {1, UIMessengerGroupWnd::kMaximise, 273, 296, 7},   // 7 rows of 34
      {0, UIMessengerGroupWnd::kMaximise, 273, 311, 11},  // 11 rows of 23
      {1, UIMessengerGroupWnd::kMinimise, 243, 166, 4},   // 4 rows of 27
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, c.tab == 0 ? 1 : 2);
    Control(c.control);
    EXPECT_EQ(wnd->GetWidth(), c.width);
    EXPECT_EQ(wnd->GetHeight(), c.height);
    EXPECT_EQ((wnd->GetHeight() - 58) / wnd->RowHeight(), c.rows);
  }
  // Never more than 12 rows, and always 58 plus whole rows.
  Control(UIMessengerGroupWnd::kMaximise);
  for (int asked : {1000, 500, 333, 200}) {
    wnd->SendMsg(nullptr, WindowMsg::Resize, 7, 999, asked);
    EXPECT_LE(wnd->GetHeight(), 58 + 12 * 34);
    EXPECT_EQ((wnd->GetHeight() - 58) % 34, 0) << asked;
    EXPECT_EQ(wnd->GetWidth(), 273);
  }
  // The layout record keeps the tab and the size mode.
  wnd->StoreLayout();
  LayoutRecord* record = m.GetLayoutRecord("MESSENGERGROUPWNDINFO");
  EXPECT_EQ(record->Get("RADIO"), 1);
  EXPECT_EQ(record->Get("SIZEMODE"), 0);
}

// The tab radio buttons: the friends tab is 48 pixels wide and the party tab
// at x 64, unless the friends text needs more room (then the party tab moves
// after it); the party tab takes its text's width.
TEST_F(MessengerTest, TheFriendsTabHoldsItsText) {
  const struct {
    const char* friends;
    int width;  // of the friends tab
  } cases[] = {{"\xC4\xA3\xB1\xB8", 48}, {"Pals", 48}, {"Friends", 7 * 6 + 13}, {"Friends and allies", 18 * 6 + 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.friends);
    m.DeleteWindow(UIMessengerGroupWnd::kWindowId);
    h.Frames(1);
    h.SceneMessages({{102, c.friends}, {103, "Party"}});
    ASSERT_NE(Open(0), nullptr);
    std::vector<UIRadioBtn*> radios;
    for (UIWindow* child : wnd->GetChildren())
      if (auto* radio = dynamic_cast<UIRadioBtn*>(child)) radios.push_back(radio);
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(radios[0]->GetX(), 4);
    EXPECT_EQ(radios[0]->GetWidth(), c.width);
    EXPECT_GE(radios[0]->GetWidth(), 13 + wnd->GetTextWidth(c.friends, 0, 0, 12, false, false));
    EXPECT_EQ(radios[1]->GetX(), std::max(64, 4 + c.width + 12));
    EXPECT_EQ(radios[1]->GetWidth(), 5 * 6 + 13);
    // A resize keeps the places.
    Control(UIMessengerGroupWnd::kMinimise);
    EXPECT_EQ(radios[1]->GetX(), std::max(64, 4 + c.width + 12));
    EXPECT_EQ(radios[1]->GetY(), wnd->GetHeight() - 16);
  }
}

TEST_F(MessengerTest, ListsTitlesAndScrolling) {
  ASSERT_NE(Open(1), nullptr);
  EXPECT_TRUE(wnd->Members().empty());  // an empty party shows no rows
  EXPECT_EQ(wnd->FirstLine(), 0);
  EXPECT_EQ(wnd->Title(), std::string(h.State().MsgStrings().Text(103)));

  for (uint32_t i = 0; i < 15; ++i) h.State().AddFriend(Member(10 + i, "F" + std::to_string(i)));
  wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 1);
  ASSERT_EQ(wnd->Members().size(), 15u);
  EXPECT_EQ(wnd->Title(), std::string(h.State().MsgStrings().Text(102)) + "(15/40)");
  const int visible = wnd->VisibleLines();
  ASSERT_LT(visible, 15);
  EXPECT_EQ(wnd->SendMsg(nullptr, WindowMsg::ScrollBy, 100), 15 - visible);  // clamped to the last page
  EXPECT_EQ(wnd->FirstLine(), 15 - visible);
  EXPECT_EQ(wnd->SendMsg(nullptr, WindowMsg::ScrollBy, 1), 0);
  wnd->SendMsg(nullptr, WindowMsg::ScrollUp);  // page up
  EXPECT_EQ(wnd->FirstLine(), std::max(0, 15 - visible - (visible - 1)));
  wnd->SendMsg(nullptr, WindowMsg::ScrollBy, -100);
  EXPECT_EQ(wnd->FirstLine(), 0);
  wnd->OnWheel(-1);  // the wheel moves at most three lines
  EXPECT_EQ(wnd->FirstLine(), 3);
  // A row past the list selects nothing.
  wnd->HitTestRow(10, 17 + 23 * 2 + 1);
  EXPECT_EQ(wnd->SelectedRow(), 5);
  EXPECT_FALSE(wnd->HitTestRow(10, 10).present);
  EXPECT_EQ(wnd->SelectedRow(), -1);

  Party(true);
  wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 2);
  EXPECT_EQ(wnd->Title(), std::string(h.State().MsgStrings().Text(103)) + "(Lanterns)");
  EXPECT_EQ(wnd->Members().size(), 3u);
}

TEST_F(MessengerTest, ButtonBarFollowsTabPartyAndLimit) {
  ASSERT_NE(Open(1), nullptr);
  const int y = wnd->GetHeight() - 40;
  auto x = [&](int slot) { return wnd->Slot(slot)->GetX(); };
  // Party tab, no party: only "form" of the party buttons; three slots hidden.
  EXPECT_EQ(x(7), 161 - 78);
  for (int slot : {1, 2, 4, 8, 9, 10, 5}) EXPECT_EQ(x(slot), -100) << slot;
  EXPECT_EQ(x(6), 135 - 78);
  EXPECT_EQ(wnd->Slot(6)->GetY(), y);
  EXPECT_FALSE(wnd->Slot(0)->IsDisabled());

  Party(true);
  wnd->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_EQ(x(9), 161 - 78);
  EXPECT_EQ(x(8), 187 - 78);
  EXPECT_EQ(x(10), 213 - 78);
  EXPECT_EQ(x(7), -100);

  // Friends tab: no party buttons; the board button is disabled in every look.
  wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 1);
  for (int slot = 7; slot <= 10; ++slot) EXPECT_EQ(x(slot), -100) << slot;
  EXPECT_EQ(x(6), 135);
  EXPECT_TRUE(wnd->Slot(0)->IsDisabled());
  EXPECT_EQ(wnd->Slot(0)->BitmapName(0), wnd->Slot(0)->BitmapName(3));

  // The limit switch: slot 6 sets it and gives its place to slot 5.
  wnd->SendMsg(wnd->Slot(6), WindowMsg::Command, UIMessengerGroupWnd::kLimit);
  EXPECT_EQ(facts.FunctionLimit(), 1);
  EXPECT_EQ(x(5), 135);
  EXPECT_EQ(x(6), -100);
  wnd->SendMsg(wnd->Slot(5), WindowMsg::Command, UIMessengerGroupWnd::kLimit);
  EXPECT_EQ(facts.FunctionLimit(), 0);
}

TEST_F(MessengerTest, MemberMenuDependsOnTabRowAndLeadership) {
  const struct {
    bool leader;
    int row;
    Entries want;
  } party[] = {
      {true, 0, {{2808, 58}, {96, 9}, {3101, 60}, {3102, 61}}},
      {true, 1, {{2808, 58}, {360, 7}, {97, 0}, {1532, 43}, {3101, 60}, {3102, 61}}},
      {false, 2, {{2808, 58}, {360, 7}}},  // offline, not led by the player
  };
  for (const auto& c : party) {
    SCOPED_TRACE(c.row);
    h.State().ClearParty();
    Party(c.leader);
    ASSERT_NE(Open(1), nullptr);
    Select(c.row);
    wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
    EXPECT_EQ(wnd->MenuEntries(), c.want);
  }
  h.State().AddFriend(Member(20, "Ann"));  // in the party
  h.State().AddFriend(Member(21, "Bea"));
  h.State().AddFriend(Member(22, "Cat", 1, 1));
  wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 1);
  const Entries plain{{360, 7}, {2808, 58}, {351, 19}};
  for (int row : {0, 2}) {
    Select(row);
    wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
    EXPECT_EQ(wnd->MenuEntries(), plain) << row;
  }
  h.State().Party().leader = true;
  Select(1);
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  Entries withRequest = plain;
  withRequest.push_back({1330, 5});
  EXPECT_EQ(wnd->MenuEntries(), withRequest);
  // The join request names the friend; the name lives only while the mode
  // takes the message, so it is read then.
  std::string named;
  h.Mode().forward = [&named](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
    if (message == 59 && a) named = reinterpret_cast<const char*>(a);
    return 0;
  };
  wnd->SendMsg(nullptr, WindowMsg::MenuCommand, 3);
  h.Mode().forward = nullptr;
  EXPECT_EQ(ModeMessageNumbers().back(), 59);
  EXPECT_EQ(named, "Bea");
}

TEST_F(MessengerTest, MemberActionsAskFirstAndRefuseThePlayerHimself) {
  Party(true);
  ASSERT_NE(Open(1), nullptr);
  // Expelling: never oneself; another member after a yes.
  Select(0);
  Control(UIMessengerGroupWnd::kRemove);
  EXPECT_TRUE(asked.empty());
  Select(1);
  Control(UIMessengerGroupWnd::kRemove);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(h.Mode().messages.empty());  // answered no
  answer = kAnswerYes;
  Control(UIMessengerGroupWnd::kRemove);
  ASSERT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{62});
  // Leaving only from the player's own row.
  Control(UIMessengerGroupWnd::kLeave);
  EXPECT_EQ(h.Mode().messages.size(), 1u);
  Select(0);
  Control(UIMessengerGroupWnd::kLeave);
  EXPECT_EQ(ModeMessageNumbers().back(), 61);
  // Leadership: an offline member gets the refusal line; another after a yes.
  Select(2);
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  wnd->SendMsg(nullptr, WindowMsg::MenuCommand, 3);
  ASSERT_FALSE(h.Chat().lines.empty());
  EXPECT_EQ(h.Chat().lines.back(), std::make_pair(std::string(h.State().MsgStrings().Text(1534)), 255u));
  Select(1);
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  wnd->SendMsg(nullptr, WindowMsg::MenuCommand, 3);
  EXPECT_EQ(ModeMessageNumbers().back(), 260);
  EXPECT_EQ(h.Mode().messages.back().a, 2);

  // Deleting a friend carries both ids.
  h.State().AddFriend(Member(30, "Bea"));
  wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 1);
  Select(0);
  Control(UIMessengerGroupWnd::kRemove);
  EXPECT_EQ(ModeMessageNumbers().back(), 176);
  EXPECT_EQ(h.Mode().messages.back().a, 30);
  EXPECT_EQ(h.Mode().messages.back().b, 1030);
}

TEST_F(MessengerTest, ChatOpensAWhisperWindowTaggedForAFriend) {
  ui::FakeChatLineServices lines;
  FakeClipboardPort clipboard;
  RegisterWhisperWindow(m.Registry(), &lines, &clipboard);
  h.State().AddFriend(Member(40, "Bea"));
  ASSERT_NE(Open(0), nullptr);
  Select(0);
  wnd->OnLBtnDblClk(10, 30);
  auto* whisper = dynamic_cast<UIWhisperWnd*>(m.FindWhisperWnd("Bea"));
  ASSERT_NE(whisper, nullptr);
  EXPECT_EQ(whisper->TitleLine(), "With  Bea  (" + std::string(h.State().MsgStrings().Text(102)) + ")  *^_^*");
}

TEST_F(MessengerTest, TheFunctionLimitRefusesMemberActionsAndTheMenu) {
  Party(true);
  ASSERT_NE(Open(1), nullptr);
  facts.FunctionLimit() = 1;
  answer = kAnswerYes;
  Select(1);
  Control(UIMessengerGroupWnd::kRemove);
  wnd->OnRBtnUp(10, 17 + 34 + 1);
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(wnd->MenuEntries().empty());
  EXPECT_TRUE(h.Mode().messages.empty());
}

TEST_F(MessengerTest, NamelessMembersRunNoCommand) {
  h.State().AddFriend(Member(50, "Who<NAMELESS>"));
  ASSERT_NE(Open(0), nullptr);
  Select(0);
  wnd->SendMsg(nullptr, WindowMsg::OpenMenu);
  wnd->SendMsg(nullptr, WindowMsg::MenuCommand, 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::string(h.State().MsgStrings().Text(3041)));
  EXPECT_TRUE(h.Mode().messages.empty());
}

TEST_F(MessengerTest, GaugesTakeThePlayersOwnValuesForHisRow) {
  Party(true);
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(wnd->GaugeAt(0)->hpMax, 900);  // the player's own
  EXPECT_EQ(wnd->GaugeAt(1)->hpMax, 200);  // a member in sight
  EXPECT_EQ(wnd->GaugeAt(2)->hpMax, 0);    // offline
  EXPECT_EQ(wnd->GaugeAt(2)->GetX(), -100);
  EXPECT_EQ(wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kHpUpdate, 1, 5, 10), 1);
  EXPECT_EQ(wnd->GaugeAt(0)->hp, 500);  // the message's values are not the player's
  wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kHpUpdate, 2, 150, 200);
  EXPECT_EQ(wnd->GaugeAt(1)->hp, 150);
  EXPECT_EQ(wnd->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kHpUpdate, 99, 1, 1), 0);
}

TEST_F(MessengerTest, FriendOptionsSwitchTheWhisperOptionsAtOnce) {
  options.Set(1, 0);
  auto* window = dynamic_cast<UIFriendOptionWnd*>(m.MakeWindow(UIFriendOptionWnd::kWindowId));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetX(), 200);  // an empty first record: the default place
  EXPECT_EQ(window->GetY(), 120);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(window->Box(i)->GetState(), i == 1 ? 0 : 1) << i;
  window->Box(0)->OnLBtnDown(1, 1);
  window->Box(1)->OnLBtnDown(1, 1);
  EXPECT_EQ(options.Get(0), 0);
  EXPECT_EQ(options.Get(1), 1);
  EXPECT_EQ(options.Get(2), 1);
  window->SendMsg(nullptr, WindowMsg::Command, UIFriendOptionWnd::kClose);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIFriendOptionWnd::kWindowId), nullptr);
}

// The window stores its place and its own size (213 x 90), which its record's
// rule does not accept: moved and closed, it opens again at the default place.
TEST_F(MessengerTest, FriendOptionsOpenAtTheDefaultPlaceEachTime) {
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE(opening);
    auto* window = dynamic_cast<UIFriendOptionWnd*>(m.MakeWindow(UIFriendOptionWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::make_pair(window->GetX(), window->GetY()), std::make_pair(200, 120));
    EXPECT_EQ(std::make_pair(window->GetWidth(), window->GetHeight()), std::make_pair(213, 90));
    window->Move(300, 300);
    window->SendMsg(nullptr, WindowMsg::Command, UIFriendOptionWnd::kClose);
    h.Frame();
    ASSERT_EQ(m.GetWindow(UIFriendOptionWnd::kWindowId), nullptr);
  }
}

}  // namespace

// A party row whose name and map are cut shows them whole in a balloon; a
// row that fits shows none.
TEST_F(MessengerTest, ACutPartyRowShowsItsWholeTextInABalloon) {
  Party(true);
  h.State().AddPartyMember(Member(4, std::string(40, 'W')));
  ASSERT_NE(Open(1), nullptr);
  h.Mode().balloons.clear();
  wnd->OnMouseHover(100, 17 + wnd->RowHeight() * 1 + 2);  // Ann: fits
  EXPECT_TRUE(h.Mode().balloons.empty());
  wnd->OnMouseHover(100, 17 + wnd->RowHeight() * 3 + 2);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text.substr(0, 40), std::string(40, 'W'));
}

// A row's job icon (50 x 50 from the row's icon place) names the member's job
// in its tool tip, above the icon.
TEST_F(MessengerTest, AJobIconNamesTheJob) {
  Party(true);
  ASSERT_NE(Open(1), nullptr);
  h.Mode().balloons.clear();
  const int top = 17 + wnd->RowHeight() * 1;
  wnd->OnMouseHover(10, top + 8);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, std::to_string(h.State().GetPartyMemberAt(1).job));
  EXPECT_EQ(h.Mode().balloons[0].y, wnd->GetY() + top + 4 - 20);
}
