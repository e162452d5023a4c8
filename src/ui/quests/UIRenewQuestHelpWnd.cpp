/*
 * Fills a text viewer with message texts once in OnCreate, draws the frame around it in OnDraw,
 * and has the window manager delete the window when the close command arrives.
 */
#include "ui/quests/UIRenewQuestHelpWnd.h"

#include "ui/controls/UITextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

void UIRenewQuestHelpWnd::OnCreate(int width, int height) {
  MakeCloseButton("");
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(width - 10, height - 27);
  viewer_->Move(5, 22);
  viewer_->background = 0xFFD2D2D2u;
  AddChild(viewer_);
  // Zero becomes a single space, so it still adds a line. A number without a text adds an empty
  // string, so AddText gets no null.
  for (int number : kLines) {
    const char* text = number ? MsgText(number) : " ";
    viewer_->AddText(text ? text : "", 48, false, false);
  }
}

void UIRenewQuestHelpWnd::OnDraw() {
  const char* caption = MsgText(kCaption);
  DrawTitleBar(false, caption ? caption : "");
  DrawBodyBack(17);
}

intptr_t UIRenewQuestHelpWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message == WindowMsg::Command && a1 == kClose)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  return 0;
}

void RegisterQuestHelpWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIRenewQuestHelpWnd", [](int) -> UIWindow* { return new UIRenewQuestHelpWnd(); });
}
