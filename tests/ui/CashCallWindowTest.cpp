// The cash-shop call button: made by the factory at its corner size in the
// corner of the manager's layout, its press asks the game mode to open the shop on the first tab.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "ui/cashshop/UIqCashCallWnd.h"

namespace {

class CashCallWindowTest : public uitest::UiTest {
 protected:
  void SetUp() override { RegisterCashCallWindow(m.Registry()); }
  void TearDown() override { m.RemoveAllWindows(); }
};

TEST_F(CashCallWindowTest, ThePressAsksForTheShop) {
  UIWindow* w = m.MakeWindow(UIqCash_CallWnd::kWindowId);
  ASSERT_NE(dynamic_cast<UIqCash_CallWnd*>(w), nullptr);
  EXPECT_EQ(w->GetWidth(), 43);
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIqCash_CallWnd::kCallId);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, static_cast<int>(GameModeMsg::OpenCashShop));
  EXPECT_EQ(h.Mode().messages[0].a, 0);
}

TEST_F(CashCallWindowTest, ItIsMadeInTheCornerOfTheManagersLayout) {
  const int w = m.Context().screen.Width();
  const struct {
    int style, x, y;
  } cases[] = {{1, w - 60, 198}, {0, w - 187, 16}};
  for (const auto& c : cases) {
    m.interfaceStyle = c.style;
    UIWindow* call = m.MakeWindow(UIqCash_CallWnd::kWindowId);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->GetX(), c.x) << c.style;
    EXPECT_EQ(call->GetY(), c.y) << c.style;
    m.RemoveAllWindows();
  }
  m.interfaceStyle = 1;
}

}  // namespace
