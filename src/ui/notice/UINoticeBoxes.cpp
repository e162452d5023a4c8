/*
 * Builds four small boxes and turns their buttons into messages to the game mode, a stored reply
 * text or a plain close. In all of them OnCreate makes the controls and HandleMsg deals with the
 * Command messages, leaving most others to the frame class. The connection and notice boxes do not
 * delete themselves: they send a mode message and leave the rest to the mode. The reply and list
 * boxes ask the window manager to remove them.
 */
#include "ui/notice/UINoticeBoxes.h"

#include <algorithm>

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIListBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/trade/BoxTextView.h"

namespace {

// A message box's text view with its first text.
UITextViewer* BoxText(UIFrameWnd& window, const char* text) {
  // The view is returned so that the window can keep it and expose it through View(), where the
  // first text can be replaced later.
  UITextViewer* view = ui::box::MakeTextView(window);
  ui::box::SetText(view, text);
  return view;
}

}  // namespace

// ---- 332: the lost connection ----

void UIDisconnectedServerMsgWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  ui::box::MakeButton(*this, kOk, "btn_ok", 234, 96);
  firstDefaultId = kOk;
  view_ = BoxText(*this, MsgText(2));
}

void UIDisconnectedServerMsgWnd::OnDraw() { ui::box::DrawBoxPicture(*this); }

intptr_t UIDisconnectedServerMsgWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                               intptr_t a3, intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // Back to the login screen: a message of the game mode only.
  const ui::WindowContext* context = Context();
  // In any mode other than 1 the click is swallowed: no message is sent and the box stays open.
  if (a1 == kOk && context && context->mode.CurrentModeType() == 1)
    context->mode.SendModeMsg(GameModeMsg::BackToLogin);
  return 0;
}

// ---- 20: the login's notice ----

void UINoticeConfirmWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  ui::box::MakeButton(*this, kOk, "btn_ok", 189, 96);
  ui::box::MakeButton(*this, kCancel, "btn_cancel", 234, 96);
  firstDefaultId = kOk;
  view_ = BoxText(*this, MsgText(0));
}

void UINoticeConfirmWnd::OnDraw() { ui::box::DrawBoxPicture(*this); }

intptr_t UINoticeConfirmWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  // Sets which mode message OK will send. It has to arrive before the click; without it OK sends
  // the default held in okMessage_. The value is cut to 32 bits.
  if (message == WindowMsg::SetModeMessage) {
    okMessage_ = static_cast<int32_t>(a1);
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const ui::WindowContext* context = Context();
  // Without a context there is no mode to tell, so both buttons do nothing.
  if (!context) return 0;
  if (a1 == kOk) context->mode.SendModeMsg(okMessage_);
  if (a1 == kCancel) context->mode.SendModeMsg(GameModeMsg::Quit);
  return 0;
}

// ---- 116: the automatic reply ----

void UIAutoMessageWnd::OnCreate(int width, int height) {
  // The sizes follow the window's: at 280 by 120 the entry is 203 wide and the OK button stands at
  // (225, 88).
  edit_ = NewChild<UIEditCtrl>();
  edit_->Create(width - 77, 16);
  edit_->Move(15, 22);
  edit_->maxLength = kMaxBytes;
  edit_->SetBackColor(232, 232, 232);
  AddChild(edit_);
  // Starts from the reply in force, selected whole, so pressing OK without typing stores the same
  // text again.
  edit_->SetText(reply_.Text());
  edit_->SelectAll();
  ui::box::MakeButton(*this, kOk, "btn_ok", width - 55, height - 32);
  firstDefaultId = kOk;
}

void UIAutoMessageWnd::OnDraw() {
  DrawSysBox(0, 0);
  const std::string title = MsgText(944);
  DrawText(15, 6, title, static_cast<int>(title.size()), 0, 12, 0, false, false);
}

intptr_t UIAutoMessageWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (a1 != kOk) return 0;
  // The text is read while the entry still exists, before the window is deleted below. An empty
  // entry is stored as an empty reply. Storing does not depend on the context, which is needed
  // just for the confirmation line.
  reply_.SetText(edit_ ? edit_->GetText() : "");
  if (const ui::WindowContext* context = Context()) context->chat.PrintChatLine(MsgText(942), kConfirmColour);
  if (UIWindowMgr* m = Manager()) {
    m->RestoreFocus();
    // This must stay the last step that concerns the window: after the deletion its members may no
    // longer be used.
    m->DeleteWindow(kWindowId);
  }
  return 0;
}

// ---- 9: the placeholder list ----

void UIToolTipWnd::OnCreate(int width, int height) {
  list_ = NewChild<UIListBox>();
  // The lower limits keep the list usable in a very small window: a width of 40 would leave 16 and
  // is raised to 20, and a height of 80 would leave 20 and is raised to 30.
  list_->CreateList(12, 22, std::max(width - 24, 20), std::max(height - 60, 30), 1);
  // The list shares the OK button's id, so a command sent under the list's id closes the box just
  // as OK does.
  list_->SetId(kOk);
  AddChild(list_);
  list_->AddItem("__________");
  list_->AddItem("**********");
  ui::box::MakeButton(*this, kOk, "btn_ok", width - 91, height - 24);
  ui::box::MakeButton(*this, kCancel, "btn_cancel", width - 46, height - 24);
}

void UIToolTipWnd::OnDraw() { DrawSysBox(0, 0); }

intptr_t UIToolTipWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // OK and Cancel have the same effect; the selected line is not read or passed on.
  if ((a1 == kOk || a1 == kCancel) && Manager()) Manager()->PostDeleteWindow(this);
  return 0;
}

void RegisterNoticeBoxes(WindowRegistry& registry, ui::AutoReplyText* reply) {
  registry.RegisterClass("UIDisconnectedServerMsgWnd", [](int) -> UIWindow* { return new UIDisconnectedServerMsgWnd(); });
  registry.RegisterClass("UINoticeConfirmWnd", [](int) -> UIWindow* { return new UINoticeConfirmWnd(); });
  registry.RegisterClass("UIToolTipWnd", [](int) -> UIWindow* { return new UIToolTipWnd(); });
  // The reply window holds a reference to the text store, so without a store its class is not
  // registered at all, while the other three are. The store must outlive the windows made from it.
  if (reply)
    registry.RegisterClass("UIAutoMessageWnd", [reply](int) -> UIWindow* { return new UIAutoMessageWnd(*reply); });
}
