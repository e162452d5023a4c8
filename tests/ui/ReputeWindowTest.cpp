// The reputation window: pages of eight with their arrows, what a slot
// draws for a point (lights, bar width, the points inside the 1,000) with
// maxima and points too large for the slot clamped, the group view's total,
// and the highlight cleared when the page is left.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/reputation/UIReputeWnd.h"

namespace {

using uitest::UiTest;
using Row = ui::ReputeRow;

Row R(int64_t point, int64_t maxPositive = 5000, int64_t maxNegative = 3000) {
  Row r;
  r.name = "rep" + std::to_string(point);
  r.point = point, r.maxPositive = maxPositive, r.maxNegative = maxNegative;
  return r;
}

class FakeReputes : public ui::ReputeFacts {
 public:
  bool Loading() override { return loading; }
  std::vector<std::string> GroupNames() override { return {"Towns"}; }
  size_t ShowAll() override { return (shown = all).size(); }
  size_t ShowGroup(const std::string& group) override { return (shown = group == "Towns" ? towns : all).size(); }
  size_t ShowSearch(const std::string&) override { return (shown = {}).size(); }
  ui::ReputeRow Row(size_t i) override { return i < shown.size() ? shown[i] : ui::ReputeRow{}; }
  void ClearNew(size_t i) override {
    if (i < shown.size()) shown[i].isNew = false, cleared.push_back(i);
  }
  bool loading = false;
  std::vector<ui::ReputeRow> all, towns, shown;
  std::vector<size_t> cleared;
};

class ReputeWindowTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  void TearDown() override { m.RemoveAllWindows(); }
  UIReputeWnd* Open() { return uiharness::Place(m, new UIReputeWnd(data), 0, 0, 640, 450); }
  FakeReputes data;
};

}  // namespace

TEST(ReputeGauge, SlotsDrawLightsAndBarsWithinTheirRoom) {
  struct Case {
    const char* what;
    Row row;
    int64_t empty, full;
    int bar;
    int64_t rest;
    bool negative;
  };
  const int64_t huge = std::numeric_limits<int64_t>::max();
  const Case cases[] = {
      {"2,345 of 5,000", R(2345), 5, 2, 103, 345, false},
      {"-1,500 of 3,000", R(-1500), 3, 1, 149, 500, true},
      {"zero", R(0), 5, 0, 0, 0, false},
      {"30,000 of 40,000: past the slot's 21", R(30000, 40000), 40, 30, 0, 0, false},
      {"maximum past the slot", R(1000, huge, 0), huge / 1000, 1, 0, 0, false},
      {"point past the slot", R(999999999, 5000), 5, 999999, 298, 999, false},
      {"most negative point", R(std::numeric_limits<int64_t>::min(), 0, huge), huge / 1000, huge / 1000, 241, 808,
       true},
      {"negative maximum", R(10, -5000), 0, 0, 2, 10, false},
  };
  for (const Case& c : cases) {
    const UIReputeWnd::Gauge g = UIReputeWnd::GaugeOf(c.row);
    EXPECT_EQ(g.emptyLights, c.empty) << c.what;
    EXPECT_EQ(g.fullLights, c.full) << c.what;
    EXPECT_EQ(g.barWidth, c.bar) << c.what;
    EXPECT_EQ(g.rest, c.rest) << c.what;
    EXPECT_EQ(g.negative, c.negative) << c.what;
  }
}

// A point in the trillions draws its lights up to the window's edge and
// comes back.
TEST_F(ReputeWindowTest, AHugePointStillDraws) {
  data.all.push_back(R(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()));
  UIReputeWnd* w = Open();
  ASSERT_NE(w, nullptr);
  w->OnDraw();
}

TEST_F(ReputeWindowTest, PagesOfEightAndTheirArrows) {
  for (int i = 0; i < 17; ++i) data.all.push_back(R(i * 100));
  data.all[16].isNew = true;
  UIReputeWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PageCount(), 3);
  EXPECT_TRUE(w->PreviousButton()->IsDisabled());
  EXPECT_FALSE(w->NextButton()->IsDisabled());
  w->SendMsg(nullptr, WindowMsg::Command, UIReputeWnd::kNext);
  w->SendMsg(nullptr, WindowMsg::Command, UIReputeWnd::kNext);
  EXPECT_EQ(w->Page(), 3);
  EXPECT_TRUE(w->NextButton()->IsDisabled());
  EXPECT_FALSE(w->PreviousButton()->IsDisabled());
  // Turning pages cleared the marks of pages 1 and 2 only; leaving page 3
  // clears its highlight.
  EXPECT_TRUE(data.shown[16].isNew);
  EXPECT_EQ(data.cleared.size(), 16u);
  w->SendMsg(nullptr, WindowMsg::Command, UIReputeWnd::kPrevious);
  EXPECT_FALSE(data.shown[16].isNew);
  EXPECT_EQ(w->Page(), 2);
  w->OnDraw();  // draws without a loaded table's art
}

TEST_F(ReputeWindowTest, AGroupShowsItsTotalAndAnUnknownGroupChangesNothing) {
  data.all = {R(100), R(-300), R(2000)};
  data.towns = {R(-300), R(2000)};
  UIReputeWnd* w = Open();
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::TabChanged, reinterpret_cast<intptr_t>("Nowhere"));
  EXPECT_FALSE(w->GroupView());
  EXPECT_EQ(w->ShownCount(), 3u);
  w->SendMsg(nullptr, WindowMsg::TabChanged, reinterpret_cast<intptr_t>("Towns"));
  EXPECT_TRUE(w->GroupView());
  EXPECT_EQ(w->ShownCount(), 2u);
  EXPECT_EQ(w->GroupTotal(), 1700);
  // A search that finds nothing: an empty page 1, both arrows off.
  w->SearchBox()->SetText("zzz");
  w->SendMsg(nullptr, WindowMsg::Command, UIReputeWnd::kSearch);
  EXPECT_EQ(w->ShownCount(), 0u);
  EXPECT_EQ(w->Page(), 1);
  EXPECT_TRUE(w->NextButton()->IsDisabled());
  data.loading = true;
  w->OnDraw();
}
