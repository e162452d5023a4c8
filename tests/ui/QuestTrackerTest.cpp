// The quest tracker: which quests take a band and how the right click finds
// them (indexes count every quest of the book), the hunting lines, and the
// menu's request to stop following a quest, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "state/quests/QuestBook.h"
#include "ui/quests/UIQuestDisplay.h"
#include "ui/text/TagMgr.h"
#include "fakes/ui/quests/QuestWindowPortsFakes.h"

namespace {

class FakeQuests : public ui::FakeQuestData {
 public:
  const state::QuestBook* Book() override { return &book; }
  std::string Msg(int number) override { return number == 2030 ? "done" : "#" + std::to_string(number); }
  void SendQuestActive(uint32_t quest, bool active) override { sent.emplace_back(quest, active); }
  state::QuestBook book;
  std::vector<std::pair<uint32_t, bool>> sent;
};

state::QuestInfo Quest(int huntCount, int state = 1, int simpleView = 1) {
  state::QuestInfo q;
  q.huntCount = static_cast<int8_t>(huntCount);
  q.state = state;
  q.simpleView = static_cast<uint8_t>(simpleView);
  return q;
}

class QuestTrackerTest : public uitest::UiTest {
 protected:
  void TearDown() override {
    delete tracker;
    tracker = nullptr;
  }
  FakeQuests quests;
  UIQuestDisplay* tracker = new UIQuestDisplay(quests);
};

}  // namespace

TEST_F(QuestTrackerTest, BandsSkipUnfollowedQuestsButIndexesCountThem) {
  quests.book.Store(1, Quest(0, 0));      // inactive: no band
  quests.book.Store(2, Quest(1));         // band 0..50
  quests.book.Store(3, Quest(2, 1, 0));   // hidden: no band
  quests.book.Store(4, Quest(3));         // band 50..130
  quests.book.Store(5, Quest(5));         // band 130..170
  // 6 and 7 take bands from 170 and 210; 8 and 9 would be the sixth and seventh.
  for (uint32_t id = 6; id <= 9; ++id) quests.book.Store(id, Quest(0));
  const struct {
    int y, index;
  } cases[] = {{0, 1}, {10, 1}, {11, -1}, {47, 3}, {60, 3}, {61, -1}, {127, 4}, {290, -1}, {330, -1}};
  for (const auto& c : cases) EXPECT_EQ(tracker->FindQuestAt(c.y), c.index) << c.y;
  EXPECT_EQ(tracker->Hovered(), -1);
  // In the edition look the whole band answers (to 5 pixels above its end).
  m.Adopt(tracker);
  h.State().Options().saved.newUiDakk = 1;
  const struct {
    int y, index;
  } edition[] = {{30, 1}, {45, 1}, {46, -1}, {47, 3}, {125, 3}, {126, -1}, {127, 4}};
  for (const auto& c : edition) EXPECT_EQ(tracker->FindQuestAt(c.y), c.index) << c.y;
  h.State().Options().saved.newUiDakk = 0;
  EXPECT_EQ(UIQuestDisplay::BandHeight(0), 40);
  EXPECT_EQ(UIQuestDisplay::BandHeight(4), 40);
}

TEST_F(QuestTrackerTest, HuntingLinesShowLevelsAndCounts) {
  state::QuestInfo q = Quest(1);
  const struct {
    int minLevel, maxLevel, current, goal;
    std::string line;
  } cases[] = {{0, 0, 3, 10, "Wolf ( 3 / 10 )"},
               {-1, 30, 3, 10, "Wolf ( 3 / 10 )"},
               {12, 0, 3, 10, "Wolf Lv.12\xA1\xE3 ( 3 / 10 )"},
               {0, 40, 3, 10, "Wolf Lv.40\xA1\xE5 ( 3 / 10 )"},
               {12, 40, 10, 10, "Wolf Lv.12~Lv.40 ( done )"},
               {0, 0, 0, 0, ""}};
  for (const auto& c : cases) {
    q.targets[0].name = "^ff0000Wolf";
    q.targets[0].mobId = 1013;
    q.targets[0].minLevel = static_cast<int16_t>(c.minLevel);
    q.targets[0].maxLevel = static_cast<int16_t>(c.maxLevel);
    q.targets[0].current = static_cast<int16_t>(c.current);
    q.targets[0].goal = static_cast<int16_t>(c.goal);
    EXPECT_EQ(tracker->TargetLine(q, 0), c.line) << c.minLevel << " " << c.maxLevel;
  }
  // The text pipeline: the info tags go (their text stays), a map link reads
  // as its map and cell, the quest tags go.
  q.targets[0].name = "<INFO>Wolf</INFO> at " + MakeNaviLinkText("prontera", 150, 80) + " <QUEST>x</QUEST>";
  q.targets[0].minLevel = q.targets[0].maxLevel = 0;
  q.targets[0].current = q.targets[0].goal = 5;
  EXPECT_EQ(tracker->TargetLine(q, 0), "Wolf at <prontera 150,80> x ( done )");
}

// In the edition look the quests' bands show the right-click hint picture
// 15 right of and 9 above the pointer; below the last band and in the classic
// look nothing shows.
TEST_F(QuestTrackerTest, TheEditionLookShowsTheRightClickHintOverTheBands) {
  m.Adopt(tracker);
  tracker->Create(190, 400);
  tracker->Move(445, 253);
  quests.book.Store(1, Quest(1));
  tracker->OnDraw();
  ASSERT_EQ(tracker->ContentHeight(), 50);
  tracker->OnMouseHover(20, 30);
  EXPECT_TRUE(h.Mode().imageBalloons.empty());
  h.State().Options().saved.newUiDakk = 1;
  tracker->OnMouseHover(20, 30);
  tracker->OnMouseHover(20, 51);
  ASSERT_EQ(h.Mode().imageBalloons.size(), 1u);
  EXPECT_EQ(h.Mode().imageBalloons[0].text, "유저인터페이스\\UIRenewal\\questui_mini\\mouseR.bmp");
  EXPECT_EQ(h.Mode().imageBalloons[0].x, 445 + 20 + 15);
  EXPECT_EQ(h.Mode().imageBalloons[0].y, 253 + 30 - 9);
  h.State().Options().saved.newUiDakk = 0;
}

TEST_F(QuestTrackerTest, StoppingToFollowAsksTheServerAndChangesNothingItself) {
  quests.book.Store(7100, Quest(1));
  quests.book.Store(7200, Quest(0));
  tracker->FindQuestAt(52);  // the second quest's title
  tracker->SendMsg(nullptr, WindowMsg::OpenMenu);        // the menu's entries
  tracker->SendMsg(nullptr, WindowMsg::MenuCommand, 1);  // "erase"
  EXPECT_EQ(quests.sent, (std::vector<std::pair<uint32_t, bool>>{{7200, false}}));
  EXPECT_EQ(quests.book.Info(7200).state, 1);
  // Nothing hovered: the answer does nothing.
  tracker->FindQuestAt(300);
  tracker->SendMsg(nullptr, WindowMsg::MenuCommand, 1);
  EXPECT_EQ(quests.sent.size(), 1u);
  // 0x02B6: id, quest id, active byte (struct.pack("<HIB", 0x02B6, 7200, 0)).
  const auto request = state::QuestActiveRequest(7200, false);
  EXPECT_EQ(std::vector<uint8_t>(request.begin(), request.end()),
            (std::vector<uint8_t>{0xB6, 0x02, 0x20, 0x1C, 0x00, 0x00, 0x00}));
  const auto on = state::QuestActiveRequest(0x01020304, true);
  EXPECT_EQ(std::vector<uint8_t>(on.begin(), on.end()), (std::vector<uint8_t>{0xB6, 0x02, 4, 3, 2, 1, 1}));
}
