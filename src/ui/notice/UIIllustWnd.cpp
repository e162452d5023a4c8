/*
 * Shows one named picture and fits the window to it. ShowPicture settles the path and the size,
 * and OnDraw looks the bitmap up again by that path, so no bitmap pointer is kept between frames.
 * SetupRecord selects the plain, titled or closable form through two flags that sizing, drawing
 * and mouse handling all read. Closing is left to the game mode, which is sent an empty picture
 * name.
 */
#include "ui/notice/UIIllustWnd.h"

#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

const std::string kIllustFolder = "Illust\\";
const std::string kCardFolder = "cardbmp\\";

}  // namespace

void UIIllustWnd::ShowPicture(const std::string& name) {
  const ui::WindowContext* context = Context();
  const CBitmapRes* picture = nullptr;
  // The illustration folder wins when both hold the name. If neither does, path_ is left at the
  // card folder's path, the window keeps its old size and OnDraw draws no picture.
  for (const std::string* folder : {&kIllustFolder, &kCardFolder}) {
    path_ = ui_art::Ui(*folder + name);
    picture = ui_art::Bitmap(*this, path_);
    if (picture) break;
  }
  if (picture) {
    int width = picture->GetWidth(), height = picture->GetHeight();
    // The title bar's height is added on top of the picture's: a 200 by 300 picture under a bar 17
    // high needs 200 by 317. The titled form must therefore be set before the picture is shown, as
    // SetupRecord does not resize.
    if (titled_) {
      int barWidth = 0, barHeight = 0;
      if (context) context->resources.GetBitmapSize(ui_art::Basic("titlebar_left.bmp"), &barWidth, &barHeight);
      height += barHeight;
    }
    if (width != width_ || height != height_) Resize(width, height);
  }
  Invalidate();
}

void UIIllustWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  int top = 0;
  if (titled_) top = DrawTitleBar(false, "");
  if (path_.empty()) return;
  if (const CBitmapRes* picture = ui_art::Bitmap(*this, path_)) DrawBitmap(0, top, picture, true);
}

void UIIllustWnd::OnMouseMove(int x, int y) {
  if (movable_) UIFrameWnd::OnMouseMove(x, y);
}

intptr_t UIIllustWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  switch (message) {
    case WindowMsg::ShowPicture:
      // A null name becomes an empty one, since a std::string must not be built from a null
      // pointer.
      ShowPicture(a1 ? reinterpret_cast<const char*>(a1) : "");
      return 0;
    case WindowMsg::SetupRecord:
      if (a1 == kPlain) {
        titled_ = movable_ = false;
        DeleteAllChildren();
      } else if (a1 == kWithTitle) {
        titled_ = true;
      } else {
        // Placed from the current width: in a window 300 wide the button sits at x 284.
        if (UIBitmapButton* close = MakeCloseButton("")) close->Move(width_ - 16, 3);
        movable_ = true;
        Invalidate();
      }
      return 0;
    case WindowMsg::Command:
      if (a1 == kClose) {
        if (const ui::WindowContext* context = Context())
          context->mode.SendModeMsg(GameModeMsg::ShowIllustration, reinterpret_cast<intptr_t>(""), -1, 1, 0);
        if (UIWindowMgr* manager = Manager()) manager->ReleaseCapture();
      }
      return 0;
    default:
      return movable_ ? UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4)
                      : UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterIllustrationWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIIllustWnd", [](int) -> UIWindow* { return new UIIllustWnd(); });
}
