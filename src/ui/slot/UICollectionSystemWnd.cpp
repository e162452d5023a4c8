/*
 * Plays a sprite animation that a click starts and a later message brings to rest on a given
 * frame. Each process step advances the frame by the clock, compares it with the stop frame and,
 * once stopped, counts the time until the window deletes itself. One time stamp serves both the
 * frame delay and that final wait.
 */
#include "ui/slot/UICollectionSystemWnd.h"

#include <algorithm>

#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "shell/GameModeMsg.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

void CUICollectionSystemWnd::OnCreate(int, int) {
  if (const ui::WindowContext* c = Context()) {
    act_ = c->resources.GetAction("collection_slotmachine.act");
    spr_ = c->resources.GetSprite("collection_slotmachine.spr");
  }
  stamp_ = NowMs();
}

// Never less than 1, even without a loaded action, so the last frame's index is at least 0.
int CUICollectionSystemWnd::FrameCount() const {
  return act_ ? std::max(1, act_->GetMotionCount(static_cast<uint32_t>(action_))) : 1;
}

void CUICollectionSystemWnd::Advance(uint32_t now) {
  // The difference is taken unsigned, so it stays right when the millisecond clock wraps. The
  // delay must be exceeded: with 15, the frame changes after 16 ms at the earliest.
  if (stopped_ || static_cast<int32_t>(now - stamp_) <= frameDelay_) return;
  frame_ = frame_ + 1 >= FrameCount() ? 0 : frame_ + 1;
  stamp_ = now;
}

void CUICollectionSystemWnd::OnProcess() {
  Invalidate();
  const uint32_t now = NowMs();
  Advance(now);
  if (stopFrame_ < 0) return;
  // An action shorter than the stop frame stops on its last frame.
  const int stopAt = std::min(stopFrame_, FrameCount() - 1);
  if (frame_ != stopAt && !stopped_) return;
  if (!stopped_) {
    stopped_ = true;
    // From here the stamp marks the moment of stopping; Advance() leaves it alone once stopped_ is
    // set.
    stamp_ = now;
  } else if (now - stamp_ > kStoppedMs) {
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  }
}

void CUICollectionSystemWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  if (!act_ || !spr_) return;
  const ActMotion& motion = act_->GetMotion(static_cast<uint32_t>(action_), static_cast<uint32_t>(frame_));
  for (const ActClip& clip : motion.clips) {
    if (clip.spriteIndex < 0) continue;
    const SprImage* image = spr_->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    AddSpriteQuad(GetWidth() / 2, GetHeight() / 2, image, clip, 1.0f, static_cast<float>(clip.angle),
                  clip.GetColour(), spr_->GetPalette(), 1.0f);
  }
}

void CUICollectionSystemWnd::OnLBtnDown(int, int) {
  // Only the first click counts: action_ leaves 0 here, so the request is sent once per window.
  if (action_ != 0) return;
  action_ = 1;
  if (const ui::WindowContext* c = Context()) c->mode.SendModeMsg(GameModeMsg::StartSlotMachine, itemId_);
}

intptr_t CUICollectionSystemWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) {
  if (message != WindowMsg::SetModeMessage) return 0;
  // With a1 at 0, a2 is the item to send on the click; otherwise a2 is the frame to stop on. The
  // animation then restarts at frame 0 with 200 ms a frame, so a stop on frame 7 comes after about
  // 1.4 seconds.
  if (a1 == 0) {
    itemId_ = static_cast<int32_t>(a2);
  } else {
    stopFrame_ = static_cast<int32_t>(a2);
    frame_ = 0;
    frameDelay_ = 200;
  }
  return 0;
}

void RegisterCollectionSystemWindow(WindowRegistry& registry) {
  registry.RegisterClass("CUICollectionSystemWnd", [](int) { return new CUICollectionSystemWnd; });
}
