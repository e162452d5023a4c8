#include "ui/party/UIJoinPartyAcceptWnd.h"

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/trade/BoxTextView.h"

void UIJoinPartyAcceptWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  AddStemButton(*this, kOk, "btn_ok")->Move(189, 96);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(234, 96);
  firstDefaultId = kOk;
  view_ = ui::box::MakeTextView(*this);
  ui::box::SetText(view_, "deal");
}

void UIJoinPartyAcceptWnd::SetInvitation(uint32_t partyId, const std::string& partyName) {
  partyId_ = partyId;
  question_ = "(" + partyName + ")" + MsgText(94);
  ui::box::SetText(view_, question_);
  Invalidate();
}

void UIJoinPartyAcceptWnd::OnDraw() { ui::box::DrawBoxPicture(*this); }

intptr_t UIJoinPartyAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case 6: {
      if (a1 != kOk && a1 != kCancel) return 0;
      // The box goes first; what the answer needs is copied out of it.
      const ui::WindowContext* context = Context();
      const uint32_t partyId = partyId_;
      const int answer = a1 == kOk ? 1 : 0;
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      if (context) context->mode.SendModeMsg(GameModeMsg::AnswerPartyInvite, static_cast<intptr_t>(partyId), answer);
      return 0;
    }
    case kInviteMsg:
      SetInvitation(static_cast<uint32_t>(a1), a2 ? reinterpret_cast<const char*>(a2) : "");
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterPartyWindows(WindowRegistry& registry) {
  registry.RegisterClass("UIJoinPartyAcceptWnd", [](int) -> UIWindow* { return new UIJoinPartyAcceptWnd(); });
}
