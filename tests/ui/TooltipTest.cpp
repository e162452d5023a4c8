// The round-box tooltip lists an item's move restrictions through its
// colour-coded viewer; the viewer's rows and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TagFixtures.h"
#include "3dlib/text/DC.h"
#include "harness/UiHarness.h"
#include "script/ItemTables.h"
#include "ui/text/ItemNames.h"
#include "ui/controls/UIRoundBoxTooltipWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace uitest {
namespace {

using Rows = std::vector<std::string>;

// Every test drives the same path: an item id goes to window 276 as a message, the window looks up
// the item's flags and fills its viewer, and the test reads rows, sizes or pixels. The move table
// and the pointer position must be set before the first window is made.
class TooltipTest : public ::testing::Test {
 protected:
  TooltipTest() {
    // id drop trade storage cart npc mail auction guild
    h.State().m_itemTables.ReadMoveInfo(
        "9001\t1\t0\t1\t0\t0\t0\t0\t0\t\n"
        "9002\t0\t0\t0\t0\t0\t0\t1\t0\t\n"
        "9003\t1\t1\t1\t1\t1\t1\t1\t1\t\n"
        "9004\t0\t0\t0\t0\t0\t1\t0\t0\t\n");
    RegisterRoundBoxTooltip(m.Registry());
    h.MoveTo(200, 150);
    h.Frame();
  }
  // Tests call this again and keep using the pointer from the first call, so they rely on window
  // 276 being reused while it is open. The result is null if the factory makes no window of this
  // type.
  UIRoundBoxTooltipWnd* Show(int itemId) {
    auto* tip = dynamic_cast<UIRoundBoxTooltipWnd*>(m.MakeWindow(276));
    if (tip) tip->SendMsg(nullptr, WindowMsg::ShowMoveRestrictions, itemId);
    return tip;
  }

  // Declaration order matters: the manager reference and the replaced messages are both taken from
  // the harness, so it must be built first and destroyed last.
  uiharness::UiHarness h;
  UIWindowMgr& m = h.Mgr();
  ScopedMessages messages{h.State().MsgStrings(),
                          {{2788, "drop X"},
                           {2789, "storage X"},
                           {2790, "cart X"},
                           {2791, "mail X"},
                           {2792, "trade X"},
                           {2794, "guild X"},
                           {2795, "npc X"}}};
};

TEST_F(TooltipTest, ListsTheRestrictionsInMessageOrderAndSizesItself) {
  UIRoundBoxTooltipWnd* tip = Show(9001);
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->Viewer(), nullptr);
  EXPECT_EQ(tip->Viewer()->Rows(), (Rows{"drop X", "storage X"}));
  EXPECT_EQ(tip->Viewer()->fixedRowCount, 2);
  // Longest line 9 characters (54) + 15; 12 x 2 + 10 + 4.8 + 1 = 39.8.
  EXPECT_EQ(tip->Viewer()->GetWidth(), 69);
  EXPECT_EQ(tip->Viewer()->GetHeight(), 39);
  // The window is the viewer plus 2 pixels each way: 69 + 2 and 39 + 2.
  EXPECT_EQ(tip->GetWidth(), 71);
  EXPECT_EQ(tip->GetHeight(), 41);
  // The pointer stands at (200, 150), so the window opens 26 pixels to its right, level with it.
  EXPECT_EQ(tip->GetX(), 226);
  EXPECT_EQ(tip->GetY(), 150);
  EXPECT_TRUE(tip->IsShown());

  // Another item shows only its own lines, all seven of them in message order.
  Show(9003);
  EXPECT_EQ(tip->Viewer()->Rows(),
            (Rows{"drop X", "storage X", "cart X", "mail X", "trade X", "guild X", "npc X"}));
  EXPECT_EQ(tip->Viewer()->fixedRowCount, 7);
}

TEST_F(TooltipTest, HidesForItemsWithoutLinesAndClosesOnItsControl) {
  UIRoundBoxTooltipWnd* tip = Show(9002);  // only the auction flag
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->IsShown());
  EXPECT_TRUE(tip->Viewer()->Rows().empty());
  Show(9999);  // no entry at all
  EXPECT_FALSE(tip->IsShown());
  Show(9004);
  EXPECT_TRUE(tip->IsShown());
  tip->SendMsg(nullptr, WindowMsg::Command, UIRoundBoxTooltipWnd::kCloseControl);
  // The lookup waits for a frame, so the window need not be gone the moment the command returns;
  // tip must not be used after this.
  h.Frame();
  EXPECT_EQ(m.GetWindow(276), nullptr);
}

TEST_F(TooltipTest, ViewerDrawsFixedRowsAndCarriesColoursAcrossRows) {
  UIRoundBoxTooltipWnd* tip = Show(9001);
  ASSERT_NE(tip, nullptr);
  UIColoringTextViewer* viewer = tip->Viewer();
  // Showing item 9001 left two rows and a fixed row count of 2, so both are replaced here.
  viewer->ClearItems();
  viewer->Resize(120, 100);
  viewer->fixedRowCount = 1;
  viewer->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("^00ff00ab\ncd\nef"), 0, 0);
  EXPECT_EQ(viewer->Rows(), (Rows{"^00ff00ab", "cd", "ef"}));
  viewer->OnDraw();
  EXPECT_EQ(viewer->textColour, 0x00FF00u);
  // This pointer is read again after the second draw, which holds only while drawing keeps the
  // same pixel buffer.
  const uint32_t* pixels = viewer->GetSurface()->GetPixels();
  // The stride 120 is the width set by the resize above, and the mask drops the alpha byte.
  auto pixel = [&](int x, int y) { return pixels[size_t(y) * 120 + size_t(x)] & 0xFFFFFF; };
  EXPECT_EQ(pixel(4, 5), 0x00FF00u);   // row 0 in green
  EXPECT_EQ(pixel(4, 21), 0xFF00FFu);  // one fixed row: row 1 not drawn
  viewer->fixedRowCount = 0;
  viewer->OnDraw();
  EXPECT_EQ(pixel(4, 21), 0x00FF00u);  // row 1 continues in the colour of row 0

  // Rows of at most 35 bytes; colour codes take no room.
  Rows lines;
  SplitMarkedTextIntoLines("^ff0000" + std::string(40, 'a') + "\r\nb", lines, 35, true);
  // The first row is 42 bytes long: 7 of colour code, which are not counted, and 35 letters.
  EXPECT_EQ(lines, (Rows{"^ff0000" + std::string(35, 'a'), std::string(5, 'a'), "b"}));
  lines.clear();
  SplitMarkedTextIntoLines("a\rb", lines, 35, false);
  EXPECT_EQ(lines, Rows{"a\rb"});
}

TEST_F(TooltipTest, IsAFrameWindowAndItsViewerNamesItemsThroughTheManager) {
  UIRoundBoxTooltipWnd* tip = Show(9001);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetWndKind(), kWndKindFrame);
  struct Names : ui::ItemNames {
    std::string DescName(int32_t id) override { return id == 501 ? "Red Potion" : ""; }
  } names;
  m.itemNames = &names;
  UIColoringTextViewer* viewer = tip->Viewer();
  viewer->ClearItems();
  viewer->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("take ^nItemID^501 now"), 0, 0);
  EXPECT_EQ(viewer->Rows(), (Rows{"take ", "Red Potion", " now"}));
  // The names object lives on this test's stack, so the manager must let go of it before the test
  // ends.
  m.itemNames = nullptr;
}

}  // namespace
}  // namespace uitest
