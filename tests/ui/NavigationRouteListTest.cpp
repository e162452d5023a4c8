// The route list window (314): its rows and icon kinds from the route, a
// press on a row refilling the list so that no row stays chosen, and the
// list box's icons by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/navigation/UIListBox_NaviSearch.h"
#include "ui/navigation/UINavigationRuideWnd.h"

namespace {

using uitest::UiTest;

class NavigationRouteListTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  void TearDown() override { m.RemoveAllWindows(); }
  std::vector<NaviRouteListRow> rows;
  int fills = 0;
};

TEST_F(NavigationRouteListTest, RowsFollowTheRouteAndAPressRefills) {
  rows = {{100, "prontera (150 30)"}, {200, "izlude (20 30)"}, {200, "izlude (40 50)"}, {300, "alberta (10 10)"}};
  auto* w = uiharness::Place(m, new UINavigationRuideWnd([this] {
                               ++fills;
                               return rows;
                             }),
                             10, 10, 150, 338);
  ASSERT_NE(w->List(), nullptr);
  EXPECT_EQ(w->List()->Kinds(), (std::vector<int32_t>{100, 200, 200, 300}));
  EXPECT_EQ(w->List()->RowText(3), "alberta (10 10)");

  // A press on the second row: the list tells the window, which refills it.
  const int before = fills;
  rows.pop_back();
  w->List()->OnLBtnDown(5, 16 + 3);
  EXPECT_EQ(fills, before + 1);
  EXPECT_EQ(w->List()->RowCount(), 3);
  EXPECT_EQ(w->List()->GetSelected(), -1);

  w->SendMsg(nullptr, UINavigationRuideWnd::kRefill);
  EXPECT_EQ(fills, before + 2);
}

TEST(NavigationListBoxTest, IconsByRowKind) {
  const struct {
    int kind;
    const char* icon;
  } cases[] = {{1, "navigation_interface3\\icon_list_map.bmp"},  {2, "navigation_interface3\\icon_list_npc.bmp"},
               {3, "navigation_interface3\\icon_list_mob.bmp"},  {100, "navigation_interface3\\icon_list_Start.bmp"},
               {200, "navigation_interface3\\icon_list_Riute.bmp"}, {300, "navigation_interface3\\icon_list_Target.bmp"},
               {0, ""},  {7, ""}};
  for (const auto& c : cases) EXPECT_EQ(UIListBox_NaviSearch::IconOf(c.kind), c.icon) << c.kind;
}

}  // namespace
