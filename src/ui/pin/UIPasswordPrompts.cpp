/*
 * Two prompts that each own one masked edit and pass its text on as a pointer inside a mode
 * message. After the call the local copy is overwritten and Forget empties the edit; the
 * destructors call Forget as well, for a window that closes without its button. The password
 * prompt must get RoomPassword before OK, since that message supplies the room id sent along. The
 * e-mail prompt instead leaves the pressed button's id as the modal result.
 */
#include "ui/pin/UIPasswordPrompts.h"

#include <string>

#include "shell/GameModeMsg.h"
#include "shell/LoginModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

// A masked edit whose text a replay never records (the replay keeps the
// edit texts of windows that ask for it).
class SecretEdit : public UIEditCtrl {
 public:
  std::string EditText() override { return {}; }
};

// Places the edit at a fixed (15, 22), so callers choose just the width and the length limit, and
// gives it the focus when there is a manager.
UIEditCtrl* MaskedEdit(UIWindow& parent, int width, int maxLength) {
  auto* edit = parent.NewChild<SecretEdit>();
  edit->Create(width, 16);
  edit->Move(15, 22);
  edit->maxLength = static_cast<uint32_t>(maxLength);
  edit->passwordChar = '*';
  edit->SetBackColor(232, 232, 232);
  edit->SetText("");
  parent.AddChild(edit);
  if (UIWindowMgr* m = parent.Manager()) m->SetFocusEdit(edit);
  return edit;
}

// Overwrites the typed secret before the edit goes.
void Forget(UIEditCtrl* edit) {
  if (!edit) return;
  // The length is read before anything is overwritten, so the run of NULs is as long as the typed
  // text.
  const size_t length = std::string(edit->GetText()).size();
  edit->SetText(std::string(length, '\0'));
  edit->SetText("");
}

}  // namespace

// ---- window 29 ----

UIPasswordWnd::~UIPasswordWnd() { Forget(edit_); }

void UIPasswordWnd::OnCreate(int width, int height) {
  auto* label = NewChild<UIStaticText>();
  label->Create(width - 30, 15);
  label->Move(15, 6);
  label->SetText(MsgText(15), false);
  AddChild(label);
  edit_ = MaskedEdit(*this, 90, kMaxLength);
  AddStemButton(*this, kOk, "btn_ok")->Move(width - 55, height - 32);
  firstDefaultId = kOk;
}

void UIPasswordWnd::OnDraw() { DrawSysBox(0, 0, GetWidth(), GetHeight()); }

intptr_t UIPasswordWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::RoomPassword) {
    roomId_ = static_cast<int32_t>(a1);
    return 0;
  }
  if (message == WindowMsg::Command) {
    // Commands other than OK are swallowed and leave the prompt open. An empty text is sent like
    // any other.
    if (a1 != kOk || !edit_) return 0;
    std::string text = edit_->GetText();
    if (const ui::WindowContext* c = Context())
      c->mode.SendModeMsg(GameModeMsg::JoinChatRoom, roomId_, reinterpret_cast<intptr_t>(text.c_str()));
    // Cleared after SendModeMsg has returned, because the message carries a pointer into text.
    text.assign(text.size(), '\0');
    Forget(edit_);
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// ---- the e-mail prompt ----

UIEmailAddressWnd::~UIEmailAddressWnd() { Forget(edit_); }

void UIEmailAddressWnd::OnCreate(int width, int height) {
  // The edit ends at 15 + width - 77 = width - 62, which leaves 7 pixels before the OK button at
  // width - 55.
  edit_ = MaskedEdit(*this, width - 77, kMaxLength);
  edit_->SelectAll();
  AddStemButton(*this, kOk, "btn_ok")->Move(width - 55, height - 28);
  firstDefaultId = kOk;
}

void UIEmailAddressWnd::OnDraw() {
  DrawSysBox(0, 0, GetWidth(), GetHeight());
  const ui::WindowContext* c = Context();
  // Without a context the prompt uses 1815, as it does for language type 0.
  const int message = c && c->text.LanguageType() != 0 ? 299 : 1815;
  DrawText(15, 6, MsgText(message), -1, 0, 12, 0x000000, false, false);
}

intptr_t UIEmailAddressWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  UIWindowMgr* m = Manager();
  // Any command ends the prompt, but only OK hands the text on.
  if (a1 == kOk && edit_) {
    std::string text = edit_->GetText();
    if (const ui::WindowContext* c = Context())
      c->mode.SendModeMsg(LoginModeMsg::SetConfirmation, reinterpret_cast<intptr_t>(text.c_str()));
    text.assign(text.size(), '\0');
  }
  Forget(edit_);
  if (m) {
    m->SetModalResult(static_cast<int32_t>(a1));
    // The prompt lives for one modal run.
    m->PostDeleteWindow(this);
  }
  return 0;
}

void RegisterPasswordPrompts(WindowRegistry& registry) {
  registry.RegisterClass("UIPasswordWnd", [](int) { return new UIPasswordWnd; });
  registry.constructors.emailAddressBox = [](UIWindowMgr&) -> UIWindow* { return new UIEmailAddressWnd; };
}
