// The dress room: the four lists as the scripts give them, the selections
// starting on the player's present values (0 when absent), a row chosen and
// kept across category changes, the figure's look and its turning.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "ui/controls/UIListBox.h"
#include "ui/dressroom/UISecondCostumeWnd.h"
#include "fakes/ui/dressroom/UISecondCostumeWndFakes.h"

namespace {

using uitest::UiTest;

class FakeDressRoom : public FakeDressRoomData {
 public:
  std::vector<DressEntry> Entries(int category) override { return lists[size_t(category)]; }
  int32_t CurrentValue(int category) override { return current[size_t(category)]; }
  void DrawFigure(UIWindow&, int, int, const DressLook& look) override { drawn = look; }
  std::vector<DressEntry> lists[4];
  int32_t current[4] = {};
  DressLook drawn;
};

class DressRoomWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterDressRoomWindow(m.Registry(), &data);
  }
  FakeDressRoom data;
};

}  // namespace

TEST_F(DressRoomWindowTest, SelectionsStartOnThePlayersLookAndFollowTheList) {
  data.lists[0] = {{"Black", 0}, {"Red", 3}, {"Blue", 5}};
  data.lists[1] = {{"Short", 1}, {"Long", 2}};
  data.lists[2] = {{"Plain", 0}};  // clothes colour; clothes styles stay empty
  data.current[0] = 5;
  data.current[1] = 9;  // not listed: the first entry
  auto* room = dynamic_cast<UISecondCostumeWnd*>(m.MakeWindow(WindowId::SecondCostume));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Selection(0), 2);
  EXPECT_EQ(room->Selection(1), 0);
  EXPECT_EQ(room->SelectedValue(3), 0);
  // A row of the hair colours, then the hair styles, then back: the row stays.
  room->SelectRow(1);
  room->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  EXPECT_EQ(room->Category(), 1);
  room->SelectRow(1);
  room->SelectRow(7);  // past the list: nothing
  room->SendMsg(nullptr, WindowMsg::ChooseListRow, 0);
  EXPECT_EQ(room->Selection(0), 1);
  EXPECT_EQ(room->Selection(1), 1);
  room->OnDraw();
  EXPECT_EQ(data.drawn.hairColour, 3);
  EXPECT_EQ(data.drawn.hairStyle, 2);
  EXPECT_EQ(data.drawn.clothesStyle, 0);
  // The rows are a list box's: a click on its third row chooses it, and a
  // long category scrolls.
  ASSERT_NE(room->List(), nullptr);
  EXPECT_EQ(room->List()->RowCount(), 3);
  room->List()->OnLBtnDown(10, 2 * 16 + 4);
  EXPECT_EQ(room->Selection(0), 2);
  EXPECT_EQ(room->List()->vScroll, 0);
}

TEST_F(DressRoomWindowTest, ALongCategoryScrollsInItsList) {
  for (int i = 0; i < 14; ++i) data.lists[1].push_back({"Style " + std::to_string(i), i});
  data.current[1] = 12;
  auto* room = dynamic_cast<UISecondCostumeWnd*>(m.MakeWindow(WindowId::SecondCostume));
  ASSERT_NE(room, nullptr);
  room->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  EXPECT_EQ(room->List()->RowCount(), 14);
  EXPECT_EQ(room->List()->GetSelected(), 12);
  EXPECT_NE(room->List()->vScroll, 0) << "the rows past the tenth are reached by scrolling";
}

TEST_F(DressRoomWindowTest, TheFigureTurnsAroundInEightSteps) {
  auto* room = dynamic_cast<UISecondCostumeWnd*>(m.MakeWindow(WindowId::SecondCostume));
  ASSERT_NE(room, nullptr);
  room->SendMsg(nullptr, WindowMsg::Command, UISecondCostumeWnd::kTurnRight);
  EXPECT_EQ(room->Direction(), 7);
  for (int i = 0; i < 7; ++i) room->SendMsg(nullptr, WindowMsg::Command, UISecondCostumeWnd::kTurnRight);
  EXPECT_EQ(room->Direction(), 0);
  room->SendMsg(nullptr, WindowMsg::Command, UISecondCostumeWnd::kTurnLeft);
  EXPECT_EQ(room->Direction(), 1);
  room->SendMsg(nullptr, WindowMsg::Command, UISecondCostumeWnd::kClose);
  EXPECT_EQ(m.GetWindow(WindowId::SecondCostume), nullptr);
}
