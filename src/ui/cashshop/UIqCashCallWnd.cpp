#include "ui/cashshop/UIqCashCallWnd.h"

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

void UIqCash_CallWnd::OnCreate(int, int) {
  const std::string art = ui_art::Ui("basic_interface\\QB_CashShop.bmp");
  UIBitmapButton* button = AddLookButton(*this, kCallId, {art, art, art});
  button->Move(0, 0);
}

intptr_t UIqCash_CallWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kCallId) {
    // The request goes out (the game mode refuses it while a shop is open);
    // the map server's opening answer opens the shop.
    if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::OpenCashShop, 0);
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void RegisterCashCallWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIqCash_CallWnd", [](int) -> UIWindow* { return new UIqCash_CallWnd(); });
}
