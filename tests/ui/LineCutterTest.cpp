// The line cutter's windows: text pieces and link buttons made for an owner,
// placed on their lines, drawing their text, passing the mouse on and
// reporting link clicks to their parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "harness/UiHarness.h"
#include "ui/text/LineCutter.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UITextButton.h"
#include "ui/manager/UIWindowMgr.h"

namespace uitest {
namespace {

struct Recorder : UIWindow {
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
    messages.push_back({MsgNumber(message), a1});
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
  void OnLBtnDown(int x, int y) override { presses.push_back({x, y}); }
  std::vector<std::pair<int, intptr_t>> messages;
  std::vector<std::pair<int, int>> presses;
};

class LineCutterWindows : public ::testing::Test {
 protected:
  LineCutterWindows() {
    owner = new Recorder();
    h.Mgr().Adopt(owner);
    owner->Create(200, 100);
    h.Mgr().AddWindow(owner);
  }
  // Lays the text out and adds every piece to the owner.
  std::vector<std::vector<UIWindow*>> Lay(const char* text, int width = 200) {
    CCreateLineInfo cutter(owner, text, width, 4, LineCutter::TextStyle{0x000000, 12, 0}, false, 0xFFFFFF, 0);
    auto lines = cutter.GetLines();
    height = cutter.GetTotalHeight();
    for (auto& line : lines)
      for (UIWindow* w : line) owner->AddChild(w);
    return lines;
  }

  uiharness::UiHarness h;
  Recorder* owner = nullptr;
  int height = 0;
};

TEST_F(LineCutterWindows, PiecesAndLinkButtonsStandOnTheirLines) {
  auto lines = Lay("go <URL>site<INFO>addr,x</INFO></URL>\n^00ff00green");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(height, 12 + 4 + 12);
  UITextButton* button = nullptr;
  for (UIWindow* w : lines[0])
    if (auto* b = dynamic_cast<UITextButton*>(w)) button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetId(), kLinkUrl);
  EXPECT_EQ(button->caption, "site");
  EXPECT_EQ(button->normalColour, 0xE6A300u);
  EXPECT_EQ(button->overColour, 0xEFB700u);
  EXPECT_EQ(button->underline, 1);
  EXPECT_EQ(button->linkFields, (std::vector<std::string>{"addr", "x"}));
  EXPECT_EQ(button->GetX(), 18);  // after "go "

  ASSERT_EQ(lines[1].size(), 1u);
  auto* green = dynamic_cast<LineCutter::UIText*>(lines[1][0]);
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->text, "green");
  EXPECT_EQ(green->colour, 0x00FF00u);
  EXPECT_EQ(green->GetY(), 16);
  green->OnDraw();
  EXPECT_EQ(green->GetSurface()->GetPixels()[1] & 0xFFFFFF, 0x00FF00u);

  // A click released on the button reports its kind; a press on a piece
  // reaches the owner at the piece's place.
  button->OnLBtnDown(2, 2);
  button->OnLBtnUp(2, 2);
  ASSERT_EQ(owner->messages.size(), 1u);
  EXPECT_EQ(owner->messages[0], (std::pair<int, intptr_t>{98, kLinkUrl}));
  button->OnLBtnUp(2, 2);  // no press before: nothing
  EXPECT_EQ(owner->messages.size(), 1u);
  green->OnLBtnDown(3, 4);
  EXPECT_EQ(owner->presses, (std::vector<std::pair<int, int>>{{3, 20}}));
}

TEST_F(LineCutterWindows, NothingWithoutOwnerOrTextAndUntakenWindowsAreFreed) {
  CCreateLineInfo none(nullptr, "text", 100, 4, {}, false, 0, 0);
  EXPECT_TRUE(none.GetLines().empty());
  CCreateLineInfo empty(owner, nullptr, 100, 4, {}, false, 0, 0);
  EXPECT_TRUE(empty.GetLines().empty());
  // Laid out twice and never taken: the cutter deletes its windows (the leak
  // checker of sanitised runs watches this).
  CCreateLineInfo untaken(owner, "a <NAVI>x<INFO>prt,1,2</INFO></NAVI> b", 100, 4, {}, true, 0, 2);
  untaken.Relayout();
  SUCCEED();
}

}  // namespace
}  // namespace uitest
