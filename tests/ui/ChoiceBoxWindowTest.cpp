// The choice box: its package bar appears past seven packages, a press below
// the last package selects the last, Select asks and only a yes chooses, and
// each item row's art follows its marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/choicebox/CChoicePackageItemBoxWnd.h"
#include "ui/controls/UIScrollBar.h"

namespace {

using uitest::UiTest;

// Builds a box of numbered packages, opens the window on it through the OpenBox message, and
// drives it with presses, scroll steps and commands. Questions the window asks are collected in a
// list and answered from a field the tests may change midway, so a test can check both what was
// asked and what reached the mode.
class ChoiceBoxWindowTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::LoadSceneMessages(h.State().MsgStrings(), {{3975, "choose %s?"}});
    // The answer is looked up when a question is asked, not here: a test sets it after SetUp and
    // expects the new value to count.
    AnswerBoxes(questions, answer);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  state::PackageItemBox Box(int packages, int items) {
    state::PackageItemBox box;
    box.boxItemId = 23000;
    for (int p = 0; p < packages; ++p) {
      // Package ids start at 10 so that an id can't be mistaken for an index: package 1 has id 11.
      state::PackageItemSet& set = box.GetOrAddSet(10 + p, "Package " + std::to_string(p));
      for (int i = 0; i < items; ++i) set.AddItem(501 + i, 1, 0, 0, 0);
    }
    return box;
  }
  CChoicePackageItemBoxWnd* Open(const state::PackageItemBox& box) {
    auto* w = uiharness::Place(m, new CChoicePackageItemBoxWnd(), 0, 0, 387, 283);
    // The last argument, 7, comes back as the first value of the choose message.
    w->SendMsg(nullptr, WindowMsg::OpenBox, state::PackBox(&box), box.boxItemId, 7);
    return w;
  }
  std::vector<std::string> questions;
  int answer = kAnswerYes;
};

}  // namespace

TEST_F(ChoiceBoxWindowTest, ThePackageBarAppearsPastSevenPackages) {
  const struct {
    int packages;
    bool shown;
    int range;
  } cases[] = {{7, false, 0}, {8, true, 1}, {12, true, 5}};
  // Seven rows fit, so the range is the count less seven: 12 packages give 5.
  for (const auto& c : cases) {
    const state::PackageItemBox box = Box(c.packages, 1);
    CChoicePackageItemBoxWnd* w = Open(box);
    EXPECT_EQ(w->PackageBar()->IsShown(), c.shown) << c.packages;
    EXPECT_EQ(w->PackageBar()->range, c.range) << c.packages;
    m.RemoveAllWindows();
  }
}

TEST_F(ChoiceBoxWindowTest, APressBelowTheLastPackageSelectsItAndTheItemListFollows) {
  const state::PackageItemBox box = Box(3, 9);
  CChoicePackageItemBoxWnd* w = Open(box);
  // y is 190, which falls in row 5, while the last of the three packages is row 2.
  w->OnLBtnDown(50, 17 + 34 * 5 + 3);
  EXPECT_EQ(w->Selected(), 2);
  EXPECT_EQ(w->ItemTop(), 0);
  EXPECT_TRUE(w->ItemBar()->IsShown());
  // The item bar scrolls within the nine items.
  for (int step : {1, 1, 1}) w->SendMsg(w->ItemBar(), WindowMsg::ScrollBy, step);
  // Three steps down stop at 2, because nine items less seven visible rows leave two to scroll.
  EXPECT_EQ(w->ItemTop(), 2);
}

TEST_F(ChoiceBoxWindowTest, SelectAsksAndOnlyAYesChooses) {
  const state::PackageItemBox box = Box(2, 1);
  CChoicePackageItemBoxWnd* w = Open(box);
  w->SendMsg(nullptr, WindowMsg::Command, CChoicePackageItemBoxWnd::kSelectId);  // nothing chosen yet
  EXPECT_TRUE(questions.empty());
  // y is 54, and (54 - 17) / 34 gives row 1, hence "Package 1" in both questions.
  w->OnLBtnDown(50, 17 + 34 + 3);
  answer = kAnswerNo;
  w->SendMsg(nullptr, WindowMsg::Command, CChoicePackageItemBoxWnd::kSelectId);
  answer = kAnswerYes;
  w->SendMsg(nullptr, WindowMsg::Command, CChoicePackageItemBoxWnd::kSelectId);
  EXPECT_EQ(questions, (std::vector<std::string>{"choose Package 1?", "choose Package 1?"}));
  std::vector<uiharness::ModeMessage> chosen;
  for (const auto& msg : h.Mode().messages)
    if (msg.message == CChoicePackageItemBoxWnd::kChooseModeMsg) chosen.push_back(msg);
  // Both presses asked, but the refused one sent nothing to the mode.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].a, 7);
  EXPECT_EQ(chosen[0].b, 23000);
  EXPECT_EQ(chosen[0].c, 11);
}

TEST_F(ChoiceBoxWindowTest, EachItemRowsArtFollowsItsMarks) {
  state::PackageItemSet set;
  set.AddItem(501, 1, 0, 0, 0);
  set.AddItem(501, 1, 24, 0, 0);
  set.AddItem(501, 1, 0, 0, 1);
  set.AddItem(501, 1, 24, 0, 1);
  const char* arts[] = {"item_list.bmp", "item_list_time.bmp", "item_list_ranop.bmp", "item_list_timeran.bmp"};
  // The third AddItem argument picks the time art and the fifth the ranop art; both together have
  // a picture of their own. Reading four entries also relies on the repeated id 501 being kept as
  // separate rows.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(CChoicePackageItemBoxWnd::RowArt(set.items[i]), arts[i]);
}
