// The tip box (window 315): the arrows by the tip's pages, a long title that
// moves the page viewer down, a search that finds a word behind the "#" and
// shows only the part before it (a found row, double-clicked, shows its tip),
// dotted paths of five dots by default that draw themselves one dot per
// 300 ms, and the linked tip shown by message 34.
#include <gtest/gtest.h>

#include <vector>

#include <map>

#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/tips/UITipboxWnd.h"

namespace uitest {
namespace {

class TestTipBox : public ui::TipBoxFacts {
 public:
  TestTipBox() {
    tips[1].title = "Short title#hidden words";
    tips[1].pages = {"only page"};
    tips[2].title = "A title that runs well past thirty bytes";
    tips[2].pages = {"one\ntwo", "three", "four"};
    tips[3].title = "Paths";
    tips[3].pages = {"p"};
    tips[3].marks = {{6, 0, 10, 20, 60, 20, 0}, {6, 0, 0, 0, 40, 80, 4}, {2, 1, 5, 5, 5, 5, 0}};
  }
  void PickRandomTip() override { SelectTip(1); }
  void SelectTip(int32_t id) override {
    if (tips.count(id)) current = id;
    page = 0;
  }
  ui::TipView Current() override { return tips[current]; }
  int Page() override { return page; }
  void SetPage(int p) override { page = p; }
  std::vector<std::pair<int32_t, std::string>> Search(const std::string& text) override {
    std::vector<std::pair<int32_t, std::string>> out;
    for (auto& [id, t] : tips)
      if (t.title.find(text) != std::string::npos) out.push_back({id, t.title});
    return out;
  }
  bool ShowAtStartup() override { return show; }
  void SetShowAtStartup(bool s) override { show = s; }
  std::map<int32_t, ui::TipView> tips;
  int32_t current = 1;
  int page = 0;
  bool show = true;
};

class TipboxTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterTipboxWindow(m.Registry(), &facts);
    w = dynamic_cast<UITipboxWnd*>(m.MakeWindow(315));
    ASSERT_NE(w, nullptr);
  }
  TestTipBox facts;
  UITipboxWnd* w = nullptr;
};

TEST_F(TipboxTest, ArrowsFollowThePagesAndALongTitleMovesTheViewer) {
  EXPECT_TRUE(w->NextArrow()->IsDisabled());  // one page
  EXPECT_TRUE(w->PreviousArrow()->IsDisabled());
  EXPECT_EQ(w->Viewer()->GetY(), 70);
  EXPECT_EQ(w->TitleLabel(0)->Text(), "Short title");
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 2);
  EXPECT_FALSE(w->NextArrow()->IsDisabled());
  EXPECT_TRUE(w->PreviousArrow()->IsDisabled());
  EXPECT_EQ(w->Viewer()->GetY(), 90);
  EXPECT_EQ(w->Viewer()->GetHeight(), 225);
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  EXPECT_FALSE(w->NextArrow()->IsDisabled());
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  EXPECT_EQ(facts.page, 2);
  EXPECT_TRUE(w->NextArrow()->IsDisabled());
  EXPECT_FALSE(w->PreviousArrow()->IsDisabled());
  w->SendMsg(nullptr, WindowMsg::Command, 241);
  w->SendMsg(nullptr, WindowMsg::Command, 241);
  EXPECT_EQ(facts.page, 0);
  EXPECT_TRUE(w->PreviousArrow()->IsDisabled());
}

TEST_F(TipboxTest, ASearchFindsWordsBehindTheHashAndShowsTheTitleBeforeIt) {
  w->SearchField()->SetText("hidden");
  w->SendMsg(nullptr, WindowMsg::Command, 360);
  ASSERT_TRUE(w->Results()->IsShown());
  EXPECT_EQ(std::vector<int32_t>({w->Results()->b0, w->Results()->b1, w->Results()->b2}),
            (std::vector<int32_t>{240, 240, 240}))
      << "the result list's background";
  ASSERT_EQ(w->Results()->RowCount(), 1);
  EXPECT_EQ(w->Results()->RowText(0), "Short title");
  EXPECT_STREQ(w->SearchField()->GetText(), "");
  // An empty field does nothing.
  w->SendMsg(nullptr, WindowMsg::Command, 360);
  EXPECT_EQ(w->Results()->RowCount(), 1);
  // A double click on the found row shows its tip.
  w->SearchField()->SetText("Paths");
  w->SendMsg(nullptr, WindowMsg::Command, 360);
  auto* results = const_cast<UIListBoxID*>(w->Results());
  results->OnLBtnDown(5, 2);
  results->OnLBtnDblClk(5, 2);
  EXPECT_EQ(facts.current, 3);
  EXPECT_FALSE(w->Results()->IsShown());
  EXPECT_EQ(w->TitleLabel(0)->Text(), "Paths");
}

TEST_F(TipboxTest, PathsGiveTheirDotsAndDrawThemselves) {
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 3);
  ASSERT_EQ(w->Dots().size(), 9u);  // 5 by default, then 4
  EXPECT_EQ(w->Dots()[1].x, 20.0f);
  EXPECT_EQ(w->Dots()[5].x, 0.0f);
  EXPECT_EQ(w->Dots()[8].x, 30.0f);  // one step short of the end
  EXPECT_EQ(w->Dots()[8].y, 60.0f);
  ASSERT_EQ(w->Marks().size(), 1u);
  int shown = 0;
  for (int frame = 0; frame < 40; ++frame) h.Frame();  // 640 ms
  for (const auto& d : w->Dots()) shown += d.shown;
  EXPECT_GE(shown, 1);
  EXPECT_LE(shown, 3);
}

}  // namespace
}  // namespace uitest
