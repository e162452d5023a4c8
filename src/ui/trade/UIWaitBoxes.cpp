/*
 * Serves the two windows shown while the client waits, a text box with a Cancel button and a
 * progress bar over a wallpaper picture. Both take their progress from window messages. The
 * loading window chooses its picture when it is created, and in sequential order that moves on the
 * position kept in LoadingScreens, which outlasts the window.
 */
#include "ui/trade/UIWaitBoxes.h"

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/trade/BoxTextView.h"

namespace ui {

std::string NextLoadingPicture(LoadingScreens& screens) {
  const std::string folder = ui_art::kUiFolder;
  if (screens.Airplane()) return folder + "loading_airplane.jpg";
  const std::vector<std::string> list = screens.Pictures();
  if (screens.RandomOrder()) {
    if (list.empty()) return folder + "loading00.jpg";
    const int r = screens.Random();
    // A negative random number is turned positive before the remainder: -7 with 4 pictures gives 7
    // % 4 = 3.
    return list[size_t(r < 0 ? -r : r) % list.size()];
  }
  // With 3 pictures, four calls give entries 0, 1 and 2 and then the fallback picture; an empty
  // list gives the fallback each time.
  if (screens.position >= 0 && size_t(screens.position) < list.size()) return list[size_t(screens.position++)];
  screens.position = 0;
  return folder + "loading00.jpg";
}

}  // namespace ui

// ---- the waiting box ----

void UIWaitWnd::OnCreate(int width, int height) {
  (void)height;
  cancel_ = ui::box::MakeButton(*this, kCancel, "btn_cancel", 0, 50);
  cancel_->Move((width - cancel_->GetWidth()) / 2, 50);
  view_ = ui::box::MakeTextView(*this);
  ui::box::SetText(view_, MsgText(121));
}

void UIWaitWnd::SetMsg(const std::string& text) { ui::box::SetText(view_, text); }

void UIWaitWnd::OnDraw() { ui::box::DrawBoxPicture(*this); }

intptr_t UIWaitWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)sender, (void)a2, (void)a3, (void)a4;
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kCancel)
        if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(10021);
      return 0;
    // The modes' progress texts: a text (17) or a message number (26).
    case WindowMsg::ProgressText:
      if (a1) SetMsg(reinterpret_cast<const char*>(a1));
      return 0;
    case WindowMsg::ProgressMessage:
      SetMsg(MsgText(int(a2)));
      return 0;
    case WindowMsg::CancelWait:
      if (cancel_)
        cancel_->Move((width_ - cancel_->GetWidth()) / 2, height_ - cancel_->GetHeight() - 5);
      Invalidate();
      return 0;
    default:
      return 0;
  }
}

// ---- the loading bar ----

void UILoadingWnd::OnCreate(int width, int height) {
  (void)width, (void)height;
  bar_ = NewChild<UIBarGraph2>();
  bar_->Create(240, 15);
  bar_->Move(0, 0);
  bar_->SetPercent(0);
  const uint32_t colour = ui_art::ColorChip(*this, 22, 2);
  // Red is in the low byte: 0xC08040 gives red 64, green 128 and blue 192.
  bar_->barRed = int32_t(colour & 0xFF);
  bar_->barGreen = int32_t((colour >> 8) & 0xFF);
  bar_->barBlue = int32_t((colour >> 16) & 0xFF);
  AddChild(bar_);
  // Chosen before the context test, so the position advances even when no wallpaper can be set.
  picture_ = ui::NextLoadingPicture(screens_);
  // A picture the resources lack leaves the wallpaper empty (no error box).
  const ui::WindowContext* context = Context();
  UIWindowMgr* m = Manager();
  if (!context || !m) return;
  const std::string path = context->resources.GetUIPath(picture_);
  m->SetWallpaper(context->resources.Exists(path) ? context->resources.GetBitmap(path) : nullptr);
}

intptr_t UILoadingWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  (void)sender, (void)a2, (void)a3, (void)a4;
  // Here the first argument is the percentage itself, while UIWaitWnd reads a text pointer from
  // the same message.
  if (message == WindowMsg::ProgressText && bar_) bar_->SetPercent(float(a1));
  return 0;
}

void RegisterWaitBoxes(WindowRegistry& registry, ui::LoadingScreens* screens) {
  registry.RegisterClass("UIWaitWnd", [](int) -> UIWindow* { return new UIWaitWnd(); });
  // The pointer is captured and followed when a window is made, so screens must be non-null and
  // alive by then.
  registry.RegisterClass("UILoadingWnd", [screens](int) -> UIWindow* { return new UILoadingWnd(*screens); });
}
