// Snapped windows in the composed client's window manager: folding or
// minimising the inventory, equipment or status window (control 197) moves
// the window docked under it by the change of height, and back again.
#include <gtest/gtest.h>

#include <utility>

#include "FieldMap.h"
#include "client/Client.h"
#include "ui/manager/SnapMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

class ClientWindowSnapTest : public roottest::FieldClientTest {};

TEST_F(ClientWindowSnapTest, FoldingAWindowMovesTheWindowDockedUnderIt) {
  struct Case {
    int folded, docked;
  };
  const Case cases[] = {
      {WindowId::Item, WindowId::Status},
      {WindowId::Equipment, WindowId::Item},
      {WindowId::Status, WindowId::Equipment},
  };
  UIWindowMgr& windows = client.WindowManager();
  CSnapMgr& snap = windows.SnapMgr();
  for (const Case& c : cases) {
    SCOPED_TRACE("window " + std::to_string(c.folded));
    UIWindow* folded = windows.MakeWindow(c.folded);
    UIWindow* docked = windows.MakeWindow(c.docked);
    ASSERT_NE(folded, nullptr);
    ASSERT_NE(docked, nullptr);
    ASSERT_TRUE(snap.IsRegistered(folded));
    ASSERT_TRUE(snap.IsRegistered(docked));
    // The folded window stands on the top border, the other one right under it.
    const int height = folded->GetHeight();
    ASSERT_GT(height, 17);
    folded->UIWindow::Move(300, 0);
    docked->UIWindow::Move(300, height);
    for (UIWindow* w : {folded, docked}) snap.RebuildLinks(snap.Find(w));

    folded->SendMsg(nullptr, WindowMsg::Command, 197);
    EXPECT_EQ(folded->GetHeight(), 17);
    EXPECT_EQ(std::make_pair(docked->GetX(), docked->GetY()), std::make_pair(300, 17));
    folded->SendMsg(nullptr, WindowMsg::Command, 197);
    EXPECT_EQ(folded->GetHeight(), height);
    EXPECT_EQ(std::make_pair(docked->GetX(), docked->GetY()), std::make_pair(300, height));
    windows.DeleteWindow(c.folded);
    windows.DeleteWindow(c.docked);
    windows.ProcessInput(client.GetShell().modeContext.mouse);  // the next frame's sweep
  }
}

}  // namespace
