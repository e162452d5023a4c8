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
#include "ui/navigation/UINavigationroadiconWnd.h"
#include "ui/controls/UIStatics.h"

namespace {

using uitest::UiTest;

// Checks the route list window and the road icon window, which get their data through callbacks
// the tests supply. The list window asks for its rows again on a press or a Refresh message, and
// the fixture counts those requests in fills. The icon window turns a click into a set number,
// hands it to the service and moves its frame to the chosen cell. TearDown removes the windows
// while the rows and the counter their callbacks use still exist.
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
  // The route is shortened before the press, so a row count of 3 proves the list was really filled
  // again.
  rows.pop_back();
  // Rows are 16 pixels high, so y 19 lies 3 pixels inside the second one.
  w->List()->OnLBtnDown(5, 16 + 3);
  EXPECT_EQ(fills, before + 1);
  EXPECT_EQ(w->List()->RowCount(), 3);
  EXPECT_EQ(w->List()->GetSelected(), -1);

  w->SendMsg(nullptr, WindowMsg::Refresh);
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

namespace {

TEST(NavigationRoadIconTest, ClicksChooseTheCellUnderThePoint) {
  // The edges of a cell do not count. The first cell starts at x 10 and takes 11 to 41, while 10
  // and 42 give 0, as do the gaps between cells.
  const struct {
    int x, y, set;
  } cases[] = {{41, 55, 1}, {42, 55, 0}, {11, 25, 1}, {10, 30, 0}, {47, 30, 2}, {113, 40, 3}, {119, 40, 4},
               {150, 70, 0}, {149, 91, 8}, {60, 63, 6}, {60, 58, 0}, {60, 92, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(UINavigationroadiconWnd::SetAt(c.x, c.y), c.set) << c.x << "," << c.y;
  // Columns are 36 pixels apart and sets 5 to 8 repeat them in the lower row; 0 and 9 are no sets
  // and give 0.
  const int xs[] = {0, 10, 46, 82, 118, 10, 46, 82, 118, 0};
  for (int set = 0; set <= 9; ++set) EXPECT_EQ(UINavigationroadiconWnd::CellX(set), xs[set]) << set;
}

TEST_F(NavigationRouteListTest, AChosenIconSetGoesToTheServiceAndMovesTheFrame) {
  int chosen = 3;
  auto* w = uiharness::Place(m, new UINavigationroadiconWnd({[&] { return chosen; }, [&](int set) { chosen = set; }}),
                             10, 10, 158, 102);
  ASSERT_NE(w->Frame(), nullptr);
  EXPECT_EQ(w->Frame()->GetX() - w->GetX(), 82);
  // Column four starts at x 118 and the lower row at y 60, so this point falls in set 8.
  w->OnLBtnUp(130, 80);
  EXPECT_EQ(chosen, 8);
  EXPECT_EQ(w->Frame()->GetY() - w->GetY(), 60);
  w->OnLBtnUp(5, 5);
  EXPECT_EQ(chosen, 8);
}

}  // namespace
