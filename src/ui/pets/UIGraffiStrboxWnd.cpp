/*
 * Asks for a text and passes it, together with four skill values, to the game mode. The values
 * arrive by InputSubject, which has to come before OK; until then they are zero. OK sends the
 * request and, like Cancel, then asks the manager to delete the window.
 */
#include "ui/pets/UIGraffiStrboxWnd.h"

#include "shell/GameModeMsg.h"
#include "shell/SkillTextRequest.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

void UIGraffiStrboxWnd::OnCreate(int, int) {
  field_ = NewChild<UIEditCtrl>();
  field_->Create(240, 16);
  field_->Move(22, 50);
  field_->maxLength = kMaxText;
  field_->SetBackColor(242, 242, 242);
  AddChild(field_);
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(field_);
  AddStemButton(*this, kOk, "btn_ok")->Move(189, 96);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(234, 96);
  firstDefaultId = kOk;
}

void UIGraffiStrboxWnd::OnDraw() {
  const int top = DrawTitleBar(false, "");
  DrawBodyBack(top);
  DrawButtonBar(2);
  // White text one pixel right and down goes first; the black text drawn over it leaves a light
  // edge.
  DrawText(17, 23, MsgText(436), -1, 0, 12, 0xFFFFFF, false, false);
  DrawText(16, 22, MsgText(436), -1, 0, 12, 0x000000, false, false);
}

intptr_t UIGraffiStrboxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message == WindowMsg::InputSubject) {
    // The sender's array must hold four values; they are copied, and a null address leaves the old
    // ones.
    if (const auto* values = reinterpret_cast<const int32_t*>(a1))
      for (int i = 0; i < 4; ++i) values_[i] = values[i];
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kOk) {
    // The request is a local, so its address is good only during SendModeMsg.
    SkillTextRequest use{values_[0], values_[1], values_[2], values_[3], field_ ? field_->GetText() : ""};
    if (const ui::WindowContext* context = Context())
      context->mode.SendModeMsg(GameModeMsg::UseSkillWithText, reinterpret_cast<intptr_t>(&use));
  }
  if ((a1 == kOk || a1 == kCancel) && Manager()) Manager()->PostDeleteWindow(this);
  return 0;
}

void RegisterGraffitiWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIGraffiStrboxWnd", [](int) -> UIWindow* { return new UIGraffiStrboxWnd(); });
}
