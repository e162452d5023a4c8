#include "ui/pets/UIMonsterDisplayWnd.h"

#include <algorithm>

#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

void UIMonsterDisplayWnd::OnCreate(int, int) { MakeCloseButton(""); }

void UIMonsterDisplayWnd::OnDraw() {
  DrawTitleBar(false, "");
  FillRect(0, 17, width_, std::max(0, height_ - 38), ui_art::ColorChip(*this, 2, 2));
  const ui::WindowContext* context = Context();
  if (name_.empty() || !context || !surface_) return;
  const std::string stem = "npc\\" + name_;
  const CActRes* act = context->resources.GetAction(stem + ".act");
  const CSprRes* spr = context->resources.GetSprite(stem + ".spr");
  if (!act || !spr || act->GetActionCount() == 0 || act->GetMotionCount(0) <= 0) return;
  const ActMotion& motion = act->GetMotion(0, 0);
  // The figure's widest and tallest reaches to the left and up place it in the box.
  int left = 0, up = 0, shiftX = 0, shiftY = 0;
  for (const ActClip& clip : motion.clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    if (-clip.x >= left) left = -clip.x, shiftX = (kBoxWidth - image->width) / 2;
    if (-clip.y >= up) up = -clip.y, shiftY = (kBoxHeight - image->height) / 2;
  }
  surface_->DrawActMotion(0, 17, std::min(width_, kBoxWidth), std::min(height_ - 17, kBoxHeight), spr, &motion,
                          std::max(0, left + shiftX), 17 + std::max(0, up + shiftY), 1.0f, nullptr);
}

intptr_t UIMonsterDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  UIWindowMgr* manager = Manager();
  if (message == kShowMonster) {
    const char* name = reinterpret_cast<const char*>(a1);
    name_ = name ? name : "";
    Invalidate();
    if (manager) manager->BringToTop(this);
    return 0;
  }
  if (message == 6) {
    if (a1 == kClose && manager) manager->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void RegisterMonsterDisplayWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIMonsterDisplayWnd", [](int) -> UIWindow* { return new UIMonsterDisplayWnd(); });
}
