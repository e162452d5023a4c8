/*
 * Both dialogs share one layout and one command path: the base class builds the edit line, prompt
 * and buttons, and its HandleMsg reads the text on OK and passes it to the virtual Confirm. The
 * expel dialog changes the window id, the prompt and Confirm. It also takes a SetupRecord message,
 * which has to arrive before OK because its request is built from the target stored there.
 */
#include "ui/guild/UIGuildReasonWnds.h"

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

void UIGuildLeaveReasonDescWnd::OnCreate(int width, int height) {
  reasonEdit_ = NewChild<UIEditCtrl>();
  reasonEdit_->Create(width - 32, 16);
  reasonEdit_->Move(15, 22);
  reasonEdit_->SetBackColor(232, 232, 232);
  reasonEdit_->maxLength = kReasonChars;
  AddChild(reasonEdit_);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(reasonEdit_);

  promptText_ = NewChild<UIStaticText>();
  promptText_->Create(width - 30, 15);
  promptText_->Move(15, 6);
  // PromptMsg() is virtual: message 523 shows here for leaving, 524 for expelling.
  promptText_->SetText(MsgText(PromptMsg()), false);
  AddChild(promptText_);

  AddStemButton(*this, kOk, "btn_ok")->Move(width - 101, height - 32);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(width - 55, height - 32);
  firstDefaultId = kOk;
}

void UIGuildLeaveReasonDescWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

std::string UIGuildLeaveReasonDescWnd::Reason() const {
  return reasonEdit_ ? std::string(reasonEdit_->GetText()) : std::string();
}

void UIGuildLeaveReasonDescWnd::Confirm(const std::string& reason) {
  // The message carries a raw pointer into `reason`, which lives only until the caller's Confirm
  // call ends.
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::LeaveGuild, reinterpret_cast<intptr_t>(reason.c_str()));
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(Id());
}

intptr_t UIGuildLeaveReasonDescWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                              intptr_t a3, intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kOk) {
    Confirm(Reason());
  } else if (a1 == kCancel) {
    // Id() is virtual, so Cancel closes whichever of the two dialogs is running.
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(Id());
  }
  return 0;
}

intptr_t UIGuildBanReasonDescWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                            intptr_t a4) {
  if (message == WindowMsg::SetupRecord) {
    // The target is copied, so the sender's record need not outlive this message; a null pointer
    // leaves the stored target as it was.
    if (const auto* target = reinterpret_cast<const ui::GuildExpelTarget*>(a1)) target_ = *target;
    return 0;
  }
  return UIGuildLeaveReasonDescWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIGuildBanReasonDescWnd::Confirm(const std::string& reason) {
  // The reason and the target are copies: the window goes first.
  const ui::GuildExpelTarget target = target_;
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(Id());
  if (data_) data_->ExpelMember(target, reason);
}

void RegisterGuildReasonWindows(WindowRegistry& registry, ui::GuildExtraData* data) {
  registry.RegisterClass("UIGuildLeaveReasonDescWnd", [](int) -> UIWindow* { return new UIGuildLeaveReasonDescWnd(); });
  registry.RegisterClass("UIGuildBanReasonDescWnd",
                         [data](int) -> UIWindow* { return new UIGuildBanReasonDescWnd(data); });
}
