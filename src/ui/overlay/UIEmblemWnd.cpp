/*
 * Keeps a guild emblem window over its actor. SetupRecord stores the actor and guild ids that the
 * per-frame step and the drawing read; Refresh redraws only when it names this window's guild. The
 * frame switch is read twice, for the window's size when processing and for the emblem's offset
 * when drawing.
 */
#include "ui/overlay/UIEmblemWnd.h"

#include "math/Math3d.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

const std::string kFrameBitmap = "유저인터페이스\\emblem_frame.bmp";

}  // namespace

void UIEmblemWnd::OnProcess() {
  const bool framed = emblems_ && emblems_->FrameSwitch();
  if (framed && width_ == kSide) Resize(kFramedSide, kFramedSide);
  if (!framed && width_ == kFramedSide) Resize(kSide, kSide);
  const ui::WindowContext* context = Context();
  if (!context) return;
  int sx = 0, sy = 0;
  float scale = 1.0f;
  if (context->mode.ActorScreenPoint(actorId_, &sx, &sy, &scale)) {
    if (sx != lastX_ || sy != lastY_) {
      lastX_ = sx;
      lastY_ = sy;
      const int w = context->screen.Width(), h = context->screen.Height();
      // The offset grows with the screen and the actor's scale: at 1280 x 960 and scale 1 the
      // window sits 20 pixels left of the point and 200 above it.
      Move(ScreenPixel(float(sx) - float(w * 10 / 640) * scale), ScreenPixel(float(sy) - float(h * 100 / 480) * scale));
    }
  } else {
    Move(-100, -100);
  }
  bool animated = false;
  if (emblems_ && emblems_->Emblem(guildId_, &animated) && animated) Invalidate();
}

void UIEmblemWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (!emblems_ || !emblems_->MapShowsEmblems()) return;
  const bool framed = emblems_->FrameSwitch();
  if (framed) DrawBitmap(0, 0, ui_art::Bitmap(*this, kFrameBitmap), true);
  bool animated = false;
  if (const CBitmapRes* emblem = emblems_->Emblem(guildId_, &animated))
    DrawBitmap(framed ? 2 : 0, framed ? 2 : 0, emblem, true);
}

intptr_t UIEmblemWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::SetupRecord) {
    actorId_ = uint32_t(a1);
    guildId_ = int32_t(a2);
    Invalidate();
    return 0;
  }
  if (message == WindowMsg::Refresh) {
    if (int32_t(a1) == guildId_) Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
