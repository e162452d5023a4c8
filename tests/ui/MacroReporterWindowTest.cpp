// The macro reporter: only players' characters join the list, once each; the
// range input keeps one digit up to 5; the wheel scrolls three rows within the
// list; OK reports every distinct account once; the list and place come back
// when the window opens again; a click on the body does not drag it while it
// is active.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/macro/UIMacroReporterWnd.h"
#include "fakes/ui/macro/MacroReporterPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

class FakeReporterData : public FakeMacroReporterData {
 public:
  std::optional<Actor> FindActor(uint32_t id) override {
    auto found = actors.find(id);
    if (found == actors.end()) return std::nullopt;
    return found->second;
  }
  std::map<uint32_t, Actor> actors;
};

class MacroReporterWindowTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::LoadSceneMessages(h.State().MsgStrings(), {{2876, "report %d users?"}});
    for (uint32_t id = 1; id <= 12; ++id) data.actors[id] = {"player" + std::to_string(id), 1};
    data.actors[100] = {"poring", 1002};  // a monster
    data.actors[101] = {"guide", 45};     // an NPC
    AnswerBoxes(questions, answer);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIMacroReporterWnd* Open() {
    return uiharness::Place(m, new UIMacroReporterWnd(data), 300, 80, 209, 308);
  }
  FakeReporterData data;
  std::vector<std::string> questions;
  int answer = kAnswerOk;
};

}  // namespace

TEST_F(MacroReporterWindowTest, OnlyPlayersJoinOnceEach) {
  UIMacroReporterWnd* w = Open();
  for (uint32_t id : {1u, 1u, 100u, 101u, 999u, 2u}) w->AddUser(id);
  ASSERT_EQ(w->Users().size(), 2u);
  EXPECT_EQ(w->Rows(), 2u);
  EXPECT_EQ(w->Users()[0].name, "player1");
  // A remove button takes its user out.
  w->SendMsg(w->RemoveButton(0), WindowMsg::Command, UIMacroReporterWnd::kRemoveId, 1);
  ASSERT_EQ(w->Users().size(), 1u);
  EXPECT_EQ(w->Users()[0].accountId, 2u);
  EXPECT_EQ(w->Rows(), 1u);
}

// The two radios and the range input tell what they are for on hover.
TEST_F(MacroReporterWindowTest, TheRadiosAndTheRangeInputCarryTheirTips) {
  UIMacroReporterWnd* w = Open();
  std::vector<std::string> tips;
  for (UIWindow* child : w->GetChildren())
    if (auto* radio = dynamic_cast<UIRadioBtn*>(child)) tips.push_back(radio->toolTip);
  tips.push_back(w->RangeInput()->toolTip);
  EXPECT_EQ(tips, (std::vector<std::string>{w->MsgText(2889), w->MsgText(2890), w->MsgText(2891)}));
  EXPECT_FALSE(tips.back().empty());
}

TEST_F(MacroReporterWindowTest, TheRangeInputKeepsOneDigitUpTo5) {
  UIMacroReporterWnd* w = Open();
  struct Case {
    const char* typed;
    int range;
  } cases[] = {{"3", 3}, {"7", 5}, {"a", 5}, {"", 5}, {"2", 2}};
  for (const Case& c : cases) {
    w->RangeInput()->SetText(c.typed);
    w->SendMsg(w->RangeInput(), WindowMsg::DefaultCommand);
    EXPECT_EQ(w->Range(), c.range) << c.typed;
    EXPECT_EQ(std::string(w->RangeInput()->GetText()), std::to_string(c.range));
  }
  w->SendRangeReport(150, 0x1234);
  // struct.pack('<HHHB', 0x0A6C, 150, 0x1234, 2)
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0x6C, 0x0A, 150, 0, 0x34, 0x12, 2}));
}

TEST_F(MacroReporterWindowTest, TheWheelScrollsThreeRowsWithinTheList) {
  UIMacroReporterWnd* w = Open();
  for (uint32_t id = 1; id <= 12; ++id) w->AddUser(id);
  struct Step {
    int delta;
    int first;
  } steps[] = {{-1, 2}, {-1, 2}, {1, 0}, {1, 0}};
  for (const Step& s : steps) {
    w->OnWheel(s.delta);
    EXPECT_EQ(w->FirstRow(), s.first);
  }
}

TEST_F(MacroReporterWindowTest, OkReportsEachDistinctAccountOnceAndTheListComesBack) {
  data.Saved() = {209, 308, 350, 90, 1, {{"player3", 3, 1}, {"player3", 3, 1}, {"player4", 4, 1}}};
  UIMacroReporterWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::SetupRecord);
  EXPECT_TRUE(w->Active());
  EXPECT_EQ(w->Rows(), 2u);
  w->SendMsg(nullptr, WindowMsg::Command, UIMacroReporterWnd::kOkId);
  ASSERT_EQ(questions, std::vector<std::string>{"report 2 users?"});
  // struct.pack('<HI', 0x0A56, 3), struct.pack('<HI', 0x0A56, 4)
  EXPECT_EQ(h.Commands().packets, (std::vector<Bytes>{{0x56, 0x0A, 3, 0, 0, 0}, {0x56, 0x0A, 4, 0, 0, 0}}));
  EXPECT_TRUE(w->Users().empty());
  EXPECT_EQ(w->Rows(), 0u);
  // The state kept at closing returns with the next window; an unusable place is reset.
  w->AddUser(7);
  w->StoreLayout();
  EXPECT_EQ(data.Saved().users.size(), 1u);
  m.RemoveAllWindows();
  EXPECT_EQ(data.Saved().x, 350);
  data.Saved().x = -5;
  UIMacroReporterWnd* again = Open();
  again->SendMsg(nullptr, WindowMsg::SetupRecord);
  EXPECT_EQ(again->Users().size(), 1u);
  EXPECT_EQ(again->GetX(), m.ScreenWidth() - 259);
  EXPECT_EQ(again->GetY(), (m.ScreenHeight() - 308) / 2);
}

TEST_F(MacroReporterWindowTest, AnActiveWindowDragsOnlyByItsTitleBar) {
  UIMacroReporterWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::Command, UIMacroReporterWnd::kActiveId, 1);
  w->OnLBtnDown(50, 100);
  EXPECT_NE(m.GetCapture(), w);
  w->OnLBtnDown(50, 10);
  EXPECT_EQ(m.GetCapture(), w);
}
