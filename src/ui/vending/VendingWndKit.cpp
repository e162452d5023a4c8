#include "ui/vending/VendingWndKit.h"

#include "shell/GameModeMsg.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/vending/VendingRules.h"

namespace ui::vending_kit {

UIStaticText* Caption(UIFrameWnd& frame, int width, const char* text) {
  auto* label = frame.NewChild<UIStaticText>();
  label->Create(width, 15);
  label->SetText(text ? text : "", false);
  label->Move(16, 2);
  frame.AddChild(label);
  return label;
}

void ChatLine(UIWindow& window, const std::string& text, uint32_t colour) {
  if (UIWindowMgr* m = window.Manager()) {
    m->SendMsg(3);
    m->SendMsg(1, text.c_str(), colour);
  }
}

void EndDrag(UIWindow& window) {
  if (const ui::WindowContext* context = window.Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void RefreshWindow(UIWindow& window, int id) {
  if (UIWindowMgr* m = window.Manager())
    if (UIWindow* target = m->GetWindow(id)) target->SendMsg(&window, 23);
}

void DrawMoney(UIWindow& window, int x, int y, int64_t amount) {
  const std::string text = ui::vending::Comma(amount);
  const MoneyColors colours = UIWindow::GetMoneyColor(amount);
  if (colours.outline >= 0)
    window.DrawTextDoubled(x, y, text, colours.text, static_cast<uint32_t>(colours.outline), -1, 0, 12);
  else
    window.DrawText(x, y, text, -1, 0, 12, colours.text, false, false);
}

int TextWidth(const UIWindow& window, const std::string& text, int size) {
  return window.GetTextWidth(text, -1, 0, size, false, false);
}

void CellBalloon(UIWindow& window, int x, int y, const std::string& text, int32_t colour) {
  const ui::WindowContext* context = window.Context();
  if (!context) return;
  int ax = 0, ay = 0;
  window.GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(text, ax + 40 + 32 * ((x - 40) / 32), ay + 1 + 32 * ((y - 17) / 32), colour, false,
                                false);
}

}  // namespace ui::vending_kit
