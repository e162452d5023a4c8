// The chat filter window's list (the hidden party-recruitment entry, scrolling,
// "all on"), the game option window's buttons by the player's state, the
// rebirth window's default command and the job list's packet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "UiFixture.h"
#include "script/MsgStringTable.h"
#include "ui/chat/UIBattleMsgOptionWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/gameoptions/UIGameOptionWnds.h"
#include "fakes/ui/chat/ChatWindowPortsFakes.h"
#include "fakes/ui/gameoptions/GameOptionPortsFakes.h"

namespace {

using uitest::UiTest;

class FilterServices : public ui::FakeChatWindowServices {
 public:
  script::SubChatTabList& DockedTabs() override { return docked; }
  script::SubChatTabList& SplitTabs() override { return split; }
  int32_t& DragLock() override { return lock; }
  script::SubChatTabList docked, split;
  int32_t lock = 1;
};

class OptionWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    std::map<int, std::string> texts{{1549, "파티원 찾기 메세지"}, {1777, " window"}};
    for (int n : {1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286, 1287, 1288, 1331, 1618, 1619, 1620,
                  1622, 1623, 2365, 2980})
      texts[n] = "kind " + std::to_string(n);
    messages.emplace(h.State().MsgStrings(), texts);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  std::optional<uitest::ScopedMessages> messages;
  FilterServices chat;
  ui::FakeGameOptionServices options;
};

TEST_F(OptionWindowsTest, TheFilterListsAllButTheRecruitmentLinesAndAllOnSetsThemToo) {
  script::SUB_CHAT_TAB tab;
  tab.name = "Party";
  std::fill(std::begin(tab.options), std::end(tab.options), uint8_t(1));
  tab.options[14] = 0;
  chat.docked[0] = tab;
  auto* wnd = Open(new UIBattleMsgOptionWnd(chat), 280, 200);
  wnd->SendMsg(nullptr, WindowMsg::Command, 188, 0, 1, 0);
  EXPECT_EQ(wnd->BoundTab(), 0);
  EXPECT_FALSE(wnd->AllOn()) << "the hidden option is clear";
  // 200 pixels show 8 rows of the 21 listed entries; the scroll range counts
  // all 22 options, the unlisted one too.
  EXPECT_EQ(wnd->VisibleRows(), 8);
  EXPECT_EQ(wnd->OptionOfRow(20), 21);
  EXPECT_EQ(wnd->OptionOfRow(21), -1);
  EXPECT_EQ(wnd->ScrollBar()->range, 22 - 8);
  for (int row = 0; row < 21; ++row) EXPECT_NE(wnd->OptionOfRow(row - wnd->FirstShown()), 14);
  // The wheel moves three rows; at the end the last row stays empty.
  wnd->OnWheel(-120);
  EXPECT_EQ(wnd->FirstShown(), 3);
  for (int i = 0; i < 10; ++i) wnd->OnWheel(-120);
  EXPECT_EQ(wnd->FirstShown(), 14);
  EXPECT_EQ(wnd->OptionOfRow(6), 21);
  EXPECT_EQ(wnd->OptionOfRow(7), -1);
  // Row 0 from the top at entry 14 is option 15 (option 14 is skipped).
  EXPECT_EQ(wnd->OptionOfRow(0), 15);
  // A click toggles the entry straight into the tab's record.
  wnd->OnLBtnDown(40, 17 + 20 + 5);
  EXPECT_EQ(chat.docked[0].options[16], 0);
  wnd->OnLBtnDown(40, 17 + 20 + 5);
  EXPECT_EQ(chat.docked[0].options[16], 1);
  // "All on" sets the hidden option with the others, and clears it.
  wnd->SendMsg(nullptr, WindowMsg::Command, 208, 1);
  EXPECT_EQ(chat.docked[0].options[14], 1);
  EXPECT_TRUE(wnd->AllOn());
  wnd->SendMsg(nullptr, WindowMsg::Command, 208, 0);
  for (uint8_t option : chat.docked[0].options) EXPECT_EQ(option, 0);
  // Binding rules: the same tab again only on a rename; another tab not on a selection.
  chat.split[0] = tab;
  wnd->SendMsg(nullptr, WindowMsg::Command, 188, 0, 0, 1);
  EXPECT_EQ(wnd->BoundList(), 1);
  wnd->SendMsg(nullptr, WindowMsg::Command, 188, 0, 0, 0);
  EXPECT_EQ(wnd->BoundList(), 0);
  EXPECT_EQ(wnd->Caption(), "Party" + std::string(h.State().MsgStrings().Text(1777)));
  // A page keeps one row of the last and answers how far the list moved.
  const struct {
    WindowMsg message;
    intptr_t rows;
    intptr_t moved;
    int first;
  } scrolls[] = {{WindowMsg::ScrollUp, 0, -7, 7},   {WindowMsg::ScrollUp, 0, -7, 0}, {WindowMsg::ScrollUp, 0, 0, 0},
                 {WindowMsg::ScrollDown, 0, 7, 7}, {WindowMsg::ScrollBy, 2, 2, 9},  {WindowMsg::ScrollBy, 9, 5, 14}};
  for (const auto& c : scrolls) {
    EXPECT_EQ(wnd->SendMsg(nullptr, c.message, c.rows), c.moved) << int(c.message);
    EXPECT_EQ(wnd->FirstShown(), c.first) << int(c.message);
  }
  // A tab without a record leaves the binding as it was.
  wnd->SendMsg(nullptr, WindowMsg::Command, 188, 5, 1, 2);
  EXPECT_EQ(wnd->BoundTab(), 0);
  EXPECT_EQ(wnd->BoundList(), 0);
  // The options button of the tab shown closes the window.
  wnd->SetId(UIBattleMsgOptionWnd::kWindowId);
  m.RegisterWindowId(UIBattleMsgOptionWnd::kWindowId, wnd);
  wnd->SendMsg(nullptr, WindowMsg::Command, 188, 0, 0, 0);
  EXPECT_EQ(m.GetWindow(UIBattleMsgOptionWnd::kWindowId), nullptr);
}

// Asked again for the tab it shows (same number, same list), the window
// closes, whether the options button asked or the tab went; a selection or a
// rename reads the tab again instead. Another tab is shown, except for a
// deletion, which leaves the window as it is.
TEST_F(OptionWindowsTest, TheTabShownClosesTheWindowUnlessSelectedOrRenamed) {
  script::SUB_CHAT_TAB b;
  b.name = "B";
  chat.docked[1] = b;
  chat.split[0] = b;
  const std::string suffix = h.State().MsgStrings().Text(1777);
  const struct {
    const char* what;
    intptr_t tab, docked, reason;
    bool open;
    const char* caption;  // when open
    int boundTab, boundList;
  } cases[] = {
      {"its options button", 0, 1, 0, false, "", 0, 0},
      {"it was deleted", 0, 1, 1, false, "", 0, 0},
      {"any docked flag but 0 names the docked list", 0, 2, 0, false, "", 0, 0},
      {"it was selected or renamed", 0, 1, 2, true, "Renamed", 0, 1},
      {"another docked tab's options", 1, 1, 0, true, "B", 1, 1},
      {"the split-off tab of its number", 0, 0, 0, true, "B", 0, 0},
      {"another tab was deleted", 1, 1, 1, true, "A", 0, 1},
      {"another tab was selected", 1, 1, 2, true, "B", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    chat.docked[0].name = "A";
    auto* wnd = Open(new UIBattleMsgOptionWnd(chat), 280, 200);
    wnd->SetId(UIBattleMsgOptionWnd::kWindowId);
    m.RegisterWindowId(UIBattleMsgOptionWnd::kWindowId, wnd);
    wnd->SendMsg(nullptr, WindowMsg::Command, 188, 0, 1, 0);
    ASSERT_EQ(wnd->Caption(), "A" + suffix);
    chat.docked[0].name = "Renamed";
    wnd->SendMsg(nullptr, WindowMsg::Command, 188, c.tab, c.docked, c.reason);
    if (!c.open) {
      EXPECT_EQ(m.GetWindow(UIBattleMsgOptionWnd::kWindowId), nullptr);
      continue;
    }
    ASSERT_EQ(m.GetWindow(UIBattleMsgOptionWnd::kWindowId), wnd);
    EXPECT_EQ(wnd->Caption(), c.caption + suffix);
    EXPECT_EQ(wnd->BoundTab(), c.boundTab);
    EXPECT_EQ(wnd->BoundList(), c.boundList);
    m.DeleteWindow(UIBattleMsgOptionWnd::kWindowId);
  }
}

// A tab without a name binds like any other: the window shows its flags, not
// the ones of the tab shown before, and a click writes the flag it shows.
TEST_F(OptionWindowsTest, AnUnnamedTabShowsItsOwnFlags) {
  script::SUB_CHAT_TAB named;
  named.name = "A";
  std::fill(std::begin(named.options), std::end(named.options), uint8_t(1));
  chat.docked[0] = named;
  chat.split[0] = script::SUB_CHAT_TAB();
  auto* wnd = Open(new UIBattleMsgOptionWnd(chat), 280, 200);
  wnd->SendMsg(nullptr, WindowMsg::Command, 188, 0, 1, 0);
  EXPECT_TRUE(wnd->AllOn());
  wnd->SendMsg(nullptr, WindowMsg::Command, 188, 0, 0, 0);
  EXPECT_EQ(wnd->BoundList(), 0);
  EXPECT_FALSE(wnd->AllOn());
  EXPECT_EQ(wnd->Caption(), h.State().MsgStrings().Text(1777));
  wnd->OnLBtnDown(40, 17 + 5);  // row 0: the first kind
  EXPECT_EQ(chat.split[0].options[0], 1);
  EXPECT_EQ(chat.docked[0].options[0], 1);
}

TEST_F(OptionWindowsTest, TheEscWindowShowsTheButtonsOfThePlayersState) {
  class Dead : public ui::FakeGameOptionServices {
   public:
    bool PlayerDead() override { return dead; }
    bool HasActiveStatus(int32_t status) override { return rise && status == 580; }
    bool dead = false, rise = false;
  } state;
  struct Case {
    bool dead, rise;
    int height;
    std::vector<int> shown;
  };
  const Case cases[] = {{false, false, 17 + 122, {366, 453, 365, 246, 180}},
                        {true, false, 17 + 53, {367, 180}},
                        {true, true, 17 + 76, {348, 367, 180}}};
  for (const Case& c : cases) {
    state.dead = c.dead;
    state.rise = c.rise;
    auto* wnd = Open(new UIEscOptionWnd(state), 280, 143);
    EXPECT_EQ(wnd->GetHeight(), c.height);
    std::vector<int> shown;
    for (int command : {366, 453, 365, 246, 180, 348, 367})
      if (wnd->Button(command)->GetX() >= 0) shown.push_back(command);
    std::sort(shown.begin(), shown.end());
    std::vector<int> expected = c.shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << c.dead << c.rise;
    m.RemoveWindow(wnd);
  }
}

TEST_F(OptionWindowsTest, EnterInTheRebirthWindowGoesToTheSavePoint) {
  auto* wnd = Open(new UIRebirthWnd(), 280, 143);
  wnd->SendMsg(nullptr, WindowMsg::DefaultCommand);
  ASSERT_FALSE(h.Mode().messages.empty());
  EXPECT_EQ(h.Mode().messages[0].message, 25);
  EXPECT_EQ(h.Mode().messages[0].a, 1);
}

TEST_F(OptionWindowsTest, TheJobListSendsTheTickedJobsOrRefusesNone) {
  class Jobs : public ui::FakeGameOptionServices {
   public:
    std::vector<int16_t> BookingJobs() override { return {7, 12, 4011}; }
    std::vector<bool> BookingJobTicks() override { return {false, true}; }
    void SetTickedJobs(const std::vector<bool>& t) override { ticked = t; }
    std::vector<bool> ticked;
  } jobs;
  std::vector<std::string> boxes;
  m.Registry().constructors.messageBox = [&](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
    boxes.push_back(spec.text);
    return nullptr;
  };
  auto* wnd = Open(new UIJobListWnd(jobs), 152, 199);
  wnd->SendMsg(nullptr, WindowMsg::SetupRecord, 0);
  EXPECT_TRUE(wnd->JobBoxes()[2]->IsShown());
  EXPECT_FALSE(wnd->JobBoxes()[3]->IsShown());
  // The boxes start as the list's ticks say (a missing tick is unchecked).
  EXPECT_EQ(wnd->JobBoxes()[1]->GetState(), 1);
  EXPECT_EQ(wnd->JobBoxes()[2]->GetState(), 0);
  wnd->JobBoxes()[1]->SetCheckQuiet(0);
  wnd->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(boxes.size(), 1u) << "no job ticked";
  EXPECT_TRUE(h.Commands().packets.empty());
  EXPECT_EQ(jobs.ticked, (std::vector<bool>{false, false, false})) << "the list is marked unticked";
  wnd->JobBoxes()[1]->SetCheckQuiet(1);
  wnd->JobBoxes()[2]->SetCheckQuiet(1);
  wnd->SendMsg(nullptr, WindowMsg::Command, 179);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0x08, 0x08, 0xFF, 0xFF, 12, 0, 0xAB, 0x0F, 0xFF, 0xFF,
                                                           0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(jobs.ticked, (std::vector<bool>{false, true, true}));
}

}  // namespace
