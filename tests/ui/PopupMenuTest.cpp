// The pop-up menu: items and separators fill half rows of 7 pixels, a release
// reports the item number (separators not counted) to the owner window, else
// to the running mode when the mode owns the menu, and closes the menu; a
// release on a separator chooses nothing. Near the screen's right or bottom
// edge the menu opens to the left of or above the point.
#include "UiFixture.h"
#include "ui/npc/UISystemWnds.h"

namespace uitest {
namespace {

class MenuOwner : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
    if (message == WindowMsg::MenuCommand) chosen.push_back(int(a1));
    return 0;
  }
  std::vector<int> chosen;
};

class PopupMenuTest : public UiTest {
 protected:
  static constexpr int kOwnerId = 77;
  void SetUp() override {
    m.Registry().RegisterClass("UIMenuWnd", [](int) -> UIWindow* { return new UIMenuWnd(); });
    m.Registry().Register(kOwnerId, WindowRow{[this](UIWindowMgr& mgr, int id) {
                                                return mgr.RunStandardRow(
                                                    id, [this] { return owner = new MenuOwner(); }, 100, 50, 0, 0, 1);
                                              },
                                              true});
  }
  // Opens the menu with A, separator, B for the owner.
  UIMenuWnd* Fill(int ownerId) {
    auto* menu = dynamic_cast<UIMenuWnd*>(m.MakeWindow(UIMenuWnd::kWindowId));
    if (!menu) return nullptr;
    menu->SendMsg(nullptr, WindowMsg::Clear);
    menu->SendMsg(nullptr, WindowMsg::SetTarget, ownerId, 0);
    menu->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("A"));
    menu->SendMsg(nullptr, WindowMsg::AddSeparator);
    menu->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("B"));
    menu->SendMsg(nullptr, WindowMsg::FitMenu);
    return menu;
  }
  MenuOwner* owner = nullptr;
};

TEST_F(PopupMenuTest, AReleaseReportsTheItemToItsOwnerAndASeparatorNothing) {
  ASSERT_NE(m.MakeWindow(kOwnerId), nullptr);
  const struct {
    int ownerId, y;
    std::vector<int> window, mode;  // what the owner window and the mode get
    bool open;                      // the menu is still open afterwards
  } cases[] = {
      {kOwnerId, 5, {0}, {}, false},
      {kOwnerId, 16, {}, {}, true},  // the separator's half row
      {kOwnerId, 25, {1}, {}, false},
      {kOwnerId, 40, {}, {}, true},  // below the menu
      {UIMenuWnd::kModeOwner, 25, {}, {1}, false},
      {55, 25, {}, {}, false},  // an owner that is not open: dropped, the menu still closes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ownerId) + " y " + std::to_string(c.y));
    UIMenuWnd* menu = Fill(c.ownerId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetHeight(), 14 + 7 + 14);
    owner->chosen.clear();
    h.Mode().messages.clear();
    menu->OnLBtnUp(5, c.y);
    EXPECT_EQ(owner->chosen, c.window);
    std::vector<int> mode;
    for (const auto& msg : h.Mode().messages)
      if (msg.message == int(GameModeMsg::RunActorMenu)) mode.push_back(int(msg.a));
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(m.GetWindow(UIMenuWnd::kWindowId) != nullptr, c.open);
  }
  m.DeleteWindow(UIMenuWnd::kWindowId);
}

TEST_F(PopupMenuTest, NearTheEdgesTheMenuOpensToTheLeftAndAbove) {
  UIMenuWnd* menu = Fill(UIMenuWnd::kModeOwner);
  ASSERT_NE(menu, nullptr);
  const int w = menu->GetWidth(), h35 = menu->GetHeight();
  const int sw = m.ScreenWidth(), sh = m.ScreenHeight();
  const struct {
    int x, y, wantX, wantY;
  } moves[] = {
      {10, 10, 10, 10},
      {sw - w, sh - h35, sw - w, sh - h35},
      {sw - w + 1, 10, sw - w + 1 - (w + 2), 10},
      {10, sh - h35 + 1, 10, sh - h35 + 1 - (h35 + 2)},
  };
  for (const auto& mv : moves) {
    menu->Move(mv.x, mv.y);
    EXPECT_EQ(menu->GetX(), mv.wantX) << mv.x << "," << mv.y;
    EXPECT_EQ(menu->GetY(), mv.wantY) << mv.x << "," << mv.y;
  }
  m.DeleteWindow(UIMenuWnd::kWindowId);
}

}  // namespace
}  // namespace uitest
