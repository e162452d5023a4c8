/*
 * Keeps the inviting party's id from the request and builds the answer that goes to the game mode.
 */
#include "ui/party/UIJoinPartyAcceptWnd.h"

#include "shell/GameModeMsg.h"
#include "ui/manager/WindowParts.h"

void UIJoinPartyAcceptWnd::SetInvitation(uint32_t partyId, const std::string& partyName) {
  partyId_ = partyId;
  AskAbout(partyName, 94);
}

void UIJoinPartyAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a3;
  SetInvitation(static_cast<uint32_t>(a1), ui::box::TextArg(a2));
}

UIAcceptBox::Reply UIJoinPartyAcceptWnd::MakeReply(bool ok) {
  // The id and the answer (1 or 0) are copied into the closure, so it needs nothing from the box
  // once that is gone.
  return [partyId = partyId_, answer = ok ? 1 : 0](const ui::WindowContext* context, UIWindowMgr*) {
    if (context)
      context->mode.SendModeMsg(GameModeMsg::AnswerPartyInvite, static_cast<intptr_t>(partyId), answer);
  };
}

void RegisterPartyWindows(WindowRegistry& registry) {
  registry.RegisterClass("UIJoinPartyAcceptWnd", [](int) -> UIWindow* { return new UIJoinPartyAcceptWnd(); });
}
