/*
 * Loads an NPC's action and sprite through the window context's resources, sizes the window from
 * them and paints the frame's layers onto a colour-keyed surface. SetNpcSprite has to come before
 * drawing, because it creates the window and fills the two resource pointers that OnDraw depends
 * on. The navigation target is kept apart from the picture, so a click works even when no picture
 * was loaded.
 */
#include "ui/quests/UINpcSprWnd.h"

#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/core/ClipImage.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"

namespace {

constexpr uint32_t kKey = ui_art::kKeyColour;
// The navigation request of a portrait: kind 0, flags 5 (bits 0 and 2), screen 0, id 1002.
constexpr int kNaviKind = 0, kNaviFlags = 5, kNaviScreen = 0, kNaviId = 1002;

}  // namespace

void UINpcSprWnd::SetNpcSprite(int defaultWidth, int defaultHeight, const std::string& name) {
  int width = defaultWidth, height = defaultHeight;
  if (const ui::WindowContext* context = Context()) {
    ui::UiResources& r = context->resources;
    const std::string stem = "npc\\" + name;
    if (r.Exists(stem + ".act"))
      if (const CActRes* act = r.GetAction(stem + ".act")) act_ = act;
    if (r.Exists(stem + ".spr"))
      if (const CSprRes* spr = r.GetSprite(stem + ".spr")) spr_ = spr;
  }
  if (act_ && spr_) {
    for (const ActClip& clip : act_->GetMotion(0, 0).clips) {
      // A layer with index -1 names no image, so the search moves on. With a first layer of -1 and
      // a second of 40 by 90, the window becomes 40 by 90.
      if (clip.spriteIndex == -1) continue;
      if (const SprImage* image = spr_->GetImage(clip.spriteType, clip.spriteIndex)) {
        width = image->width, height = image->height;
        break;
      }
    }
  }
  Create(width, height);
}

void UINpcSprWnd::SetNaviTarget(const std::string& target, int x, int y) {
  target_ = target;
  targetX_ = x;
  targetY_ = y;
}

void UINpcSprWnd::OnDraw() {
  ClearDC(kKey);
  // The parent is repainted too, since it lies behind the keyed pixels. This happens before the
  // resource check, so a portrait without files still gets cleared.
  if (parent_) parent_->Invalidate();
  if (!act_ || !spr_) return;
  // Every layer goes to the origin in its own size; a layer of another size
  // than the window's resizes the window to it (so the last one remains).
  for (const ActClip& clip : act_->GetMotion(0, 0).clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr_->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    if (image->width != width_ || image->height != height_) {
      Resize(image->width, image->height);
      ClearDC(kKey);
    }
    if (CDCBitmap* surface = GetSurface()) CopyClipImage(*surface, *spr_, clip, 0, 0, (clip.flags & 1) != 0);
  }
}

void UINpcSprWnd::OnSetCursor(int, int) { ui_art::SetCursor(*this, 2); }

void UINpcSprWnd::OnLBtnUp(int, int) {
  const ui::WindowContext* context = Context();
  if (target_.empty() || !context) return;
  context->mode.StartNavigation(target_, kNaviKind, kNaviFlags, kNaviScreen, targetX_, targetY_, kNaviId);
}
