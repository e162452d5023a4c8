// The command list (window 112): the scroll range of the shown tab, hits that
// only land on entries of the shown tab, the tab switch that keeps the scroll
// position until the next step clamps it, running a command by click and the
// help balloon (none for an empty help text).
#include <gtest/gtest.h>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "shell/GameModeMsg.h"
#include "ui/commands/UICommandListWnd.h"
#include "ui/controls/UIScrollBar.h"

namespace uitest {
namespace {

class TestCommandFacts : public ui::CommandListFacts {
 public:
  std::vector<ui::CommandListEntry> Entries(int tab) override { return tab == 0 ? switches : shortList; }
  std::string HelpText(const std::string& name, int32_t value) override {
    asked.push_back({name, value});
    return name == "/quiet" ? std::string() : "help " + name;
  }
  std::vector<ui::CommandListEntry> switches, shortList;
  std::vector<std::pair<std::string, int32_t>> asked;
};

class CommandListTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterCommandListWindow(m.Registry(), &facts);
    for (int i = 0; i < 20; ++i) facts.switches.push_back({"/s" + std::to_string(i), 100 + i, i % 2});
    facts.switches[6].id = 106;
    facts.switches[0].name = "/quiet";
    for (int i = 0; i < 5; ++i) facts.shortList.push_back({"/c" + std::to_string(i), 10 + i, -1});
    w = dynamic_cast<UICommandListWnd*>(m.MakeWindow(112));
    ASSERT_NE(w, nullptr);
  }
  int SlashCommands() {
    int n = 0;
    for (const auto& message : h.Mode().messages) n += message.message == static_cast<int>(GameModeMsg::SlashCommand);
    return n;
  }
  TestCommandFacts facts;
  UICommandListWnd* w = nullptr;
};

TEST_F(CommandListTest, TwentySwitchesScrollOverTwoRowsAndTheShortTabClampsOnItsNextStep) {
  EXPECT_EQ(w->VisibleRows(), 8);
  EXPECT_TRUE(w->Scrollable());
  EXPECT_EQ(w->ScrollBar()->range, 2);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollBy, 5), 2);  // clamped to the range
  EXPECT_EQ(w->FirstRow(), 2);
  // Row 0, column 1 now shows entry 2 x 2 + 1.
  EXPECT_EQ(w->HitEntry(200, 20), 5);
  w->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  EXPECT_EQ(w->FirstRow(), 2);  // kept until the next step
  EXPECT_EQ(w->HitEntry(10, 20), 4);
  EXPECT_EQ(w->HitEntry(200, 20), -1);
  w->OnWheel(-120);
  EXPECT_EQ(w->FirstRow(), 0);
  EXPECT_FALSE(w->Scrollable());
}

TEST_F(CommandListTest, ClicksRunOnlyEntriesOfTheShownTab) {
  const struct {
    int tab, x, y;
    int id;  // 0: nothing runs
  } cases[] = {
      {0, 10, 20, 100}, {0, 200, 40, 103}, {0, 10, 10, 0}, {0, 10, 17 + 20 * 8, 0},
      // Tab 1 holds five entries: row 2 column 1 is entry 5, beyond the list.
      {1, 10, 60, 14}, {1, 200, 60, 0},
  };
  for (const auto& c : cases) {
    h.Mode().messages.clear();
    w->SendMsg(nullptr, WindowMsg::TabChanged, c.tab);
    w->OnLBtnDown(c.x, c.y);
    if (c.id == 0) {
      EXPECT_EQ(SlashCommands(), 0) << c.tab << " " << c.x << "," << c.y;
      continue;
    }
    ASSERT_EQ(SlashCommands(), 1) << c.tab << " " << c.x << "," << c.y;
    EXPECT_EQ(h.Mode().messages.back().a, c.id);
  }
}

TEST_F(CommandListTest, TheHotEntryOutlastsATabChange) {
  w->OnLBtnDown(200, 40);  // entry 3 of the switches
  ASSERT_EQ(w->HotEntry(), 3);
  w->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  EXPECT_EQ(w->HotEntry(), 3) << "the short list shows its entry 3 highlighted";
}

TEST_F(CommandListTest, HelpBalloonsAskWithTheSwitchValueOnlyForCommandOneHundredSix) {
  w->OnMouseHover(10, 20);  // "/quiet": empty help
  EXPECT_TRUE(h.Mode().balloons.empty());
  w->OnMouseHover(10, 17 + 20 * 3);  // entry 6, command 106, value 0
  w->OnMouseHover(200, 20);          // entry 1, value 1 but not asked with it
  EXPECT_EQ(facts.asked, (std::vector<std::pair<std::string, int32_t>>{{"/quiet", -1}, {"/s6", 0}, {"/s1", -1}}));
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[0].text, "help /s6");
  EXPECT_EQ(w->HotEntry(), 1);
}

// The bottom bar is the plain one: its left piece is "btnbar_left.bmp", not
// the second style's.
TEST_F(CommandListTest, TheBottomBarIsThePlainOne) {
  const std::string basic = "유저인터페이스\\basic_interface\\";
  const std::pair<const char*, uint32_t> pieces[] = {{"btnbar_left.bmp", 0xFF112233u}, {"btnbar_left2.bmp", 0xFF445566u}};
  for (const auto& [name, colour] : pieces) {
    const uint32_t c = colour;
    h.Resources().bitmaps[basic + name] = std::make_shared<uiharness::SyntheticBitmap>(20, 21, [c](int, int) { return c; });
  }
  w->Invalidate();
  h.Frames(1);
  const CDCBitmap* surface = w->GetSurface();
  ASSERT_NE(surface, nullptr);
  const uint32_t bottomLeft = surface->GetPixels()[size_t(w->GetHeight() - 2) * size_t(w->GetWidth()) + 2] & 0xFFFFFF;
  EXPECT_EQ(bottomLeft, 0x112233u);
}

// The right edge's art stands at the right edge whatever its width.
TEST_F(CommandListTest, TheRightEdgeArtEndsAtTheWindowsRightEdge) {
  const std::string basic = "유저인터페이스\\basic_interface\\";
  h.Resources().bitmaps[basic + "itemwin_right.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      20, 8, [](int x, int) -> uint32_t { return x == 0 ? 0xFF123456u : 0xFF654321u; });
  w->Invalidate();
  h.Frames(1);
  const CDCBitmap* surface = w->GetSurface();
  ASSERT_NE(surface, nullptr);
  const uint32_t firstColumn = surface->GetPixels()[size_t(40) * size_t(w->GetWidth()) + size_t(w->GetWidth() - 20)];
  EXPECT_EQ(firstColumn & 0xFFFFFF, 0x123456u);
}

}  // namespace
}  // namespace uitest
