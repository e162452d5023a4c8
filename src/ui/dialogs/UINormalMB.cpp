/*
 * Builds a question box from a parameter struct and turns its first button press into one answer,
 * given to a callback or else to the owner. OpenNormalMB sets the order: adopt, Init, then add to
 * the manager. Buttons and defaults come from the body shared with the other message boxes.
 */
#include "ui/dialogs/UINormalMB.h"

#include "ui/controls/UITextViewer.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"

void UINormalMB::Init(const UINormalMBParams& params) {
  owner_ = params.owner;
  text_ = params.text;
  caption_ = params.caption.empty() ? MsgText(3700) : params.caption;
  Create(params.width, params.height);
  // A 280 x 120 box on a 1024 x 768 screen goes to (372, 324).
  if (UIWindowMgr* m = Manager())
    Move((m->ScreenWidth() - params.width) / 2, (m->ScreenHeight() - params.height) / 2);
  viewer_ = BuildMessageBoxBody(*this, text_, params.style, params.enterIsOk, params.width, params.height,
                                params.picture);
}

void UINormalMB::OnDraw() {
  DrawTitleBar(true, caption_);
  DrawBodyBack(17);
}

intptr_t UINormalMB::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  switch (message) {
    case WindowMsg::Command: {
      // A second press before the box is gone answers nothing.
      if (answered_) return 0;
      // Set before the answer goes out, so a callback that leads to another Command is ignored
      // too.
      answered_ = true;
      const int pressed = int(a1);
      auto callback = callbacks_.find(pressed);
      if (callback != callbacks_.end()) {
        callback->second();
      } else if (owner_) {
        // The owner is held as a bare pointer and must still exist when a button is pressed.
        owner_->SendMsg(this, WindowMsg::Command, kAnswered, pressed);
      }
      if (UIWindowMgr* m = Manager()) m->PostDeleteWindow(this);
      return 0;
    }
    case WindowMsg::SetText:
      if (a1 && viewer_) {
        text_ = reinterpret_cast<const char*>(a1);
        viewer_->ClearItems();
        viewer_->AddText(text_, 38, false, false);
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

UINormalMB* OpenNormalMB(UIWindowMgr& manager, const UINormalMBParams& params) {
  auto* box = new UINormalMB();
  manager.Adopt(box);
  box->Init(params);
  manager.AddWindow(box);
  return box;
}
