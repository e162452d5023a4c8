/*
 * Plays a reel animation, sends one taming attempt on the first click and closes the window once
 * the reels have rested for kCloseAfterMs. OnProcess asks for a redraw on each call, and OnDraw
 * paints the current frame before Step advances it, so the drawing rate is the reels' clock.
 * HandleMsg supplies the target, which must arrive before the click that sends it, and the frame
 * to stop on.
 */
#include "ui/pets/UIPetTamingDeceiveWnd.h"

#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "shell/GameModeMsg.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr const char* kAction = "SlotMachine.act";
constexpr const char* kSprite = "SlotMachine.spr";

}  // namespace

// Stop frame 7 in an action of 5 frames gives 4; with no frames the answer is 0, while -1 still
// says that no stop was set.
int32_t SlotMachineReels::StopFrameIn(int32_t motionCount) const {
  if (stopFrame < 0) return -1;
  if (motionCount <= 0) return 0;
  return stopFrame < motionCount ? stopFrame : motionCount - 1;
}

bool SlotMachineReels::Halted(int32_t motionCount) const {
  const int32_t stop = StopFrameIn(motionCount);
  if (stop < 0 || ticksPerFrame > stopThreshold) return false;
  // Without the machine's frames there is nothing to roll: it rests at once.
  return motionCount <= 0 || Frame() == stop;
}

void SlotMachineReels::Step(int32_t motionCount) {
  if (!Halted(motionCount)) ++tick;
  // The wrap makes the reels cyclic. Once a stop is set, each wrap also adds one draw per frame,
  // so the next turn is slower.
  if (motionCount > 0 && Frame() >= motionCount) {
    tick = 0;
    if (stopFrame >= 0) ++ticksPerFrame;
  }
}

void SlotMachineReels::Result(int32_t frame) {
  stopFrame = frame;
  // tick is kept while its divisor grows: tick 7 was frame 7 at one draw per frame and is now
  // frame 1, and frame 3 comes at tick 21.
  ticksPerFrame = 7;
  stopThreshold = 7;
}

void SlotMachineReels::Pull() {
  action = 1;
  stopFrame = 7;
}

int32_t UIPetTamingDeceiveWnd::MotionCount() const {
  const ui::WindowContext* context = Context();
  const CActRes* act = context ? context->resources.GetAction(kAction) : nullptr;
  if (!act || size_t(reels_.action) >= act->GetActionCount()) return 0;
  return act->GetMotionCount(uint32_t(reels_.action));
}

void UIPetTamingDeceiveWnd::OnDraw() {
  const ui::WindowContext* context = Context();
  const CActRes* act = context ? context->resources.GetAction(kAction) : nullptr;
  const CSprRes* spr = context ? context->resources.GetSprite(kSprite) : nullptr;
  const int32_t count = MotionCount();
  // No background: each layer of the frame is a quad of its own, drawn anew
  // each frame over a window that is all key colour.
  ClearDC(ui_art::kKeyColour);
  if (act && spr && count > 0) {
    // Pull changes the action but not tick, so the frame can lie past the new action's end; it is
    // clamped for this draw and Step wraps it afterwards.
    const int32_t frame = reels_.Frame() < count ? reels_.Frame() : count - 1;
    for (const ActClip& clip : act->GetMotion(uint32_t(reels_.action), uint32_t(frame)).clips)
      if (const SprImage* image = clip.spriteIndex < 0 ? nullptr : spr->GetImage(clip.spriteType, clip.spriteIndex))
        AddSpriteQuad(width_ / 2, height_ / 2, image, clip, 1.0f, 0.0f, clip.GetColour(), spr->GetPalette(), 1.0f);
  }
  reels_.Step(count);
}

void UIPetTamingDeceiveWnd::OnProcess() {
  Invalidate();
  if (!reels_.Halted(MotionCount())) return;
  const uint32_t now = NowMs();
  if (reels_.stopTime < 0) {
    reels_.stopTime = now;
    return;
  }
  // The unsigned difference stays right when the 32-bit clock wraps. stopTime is wider, so its -1
  // never equals a clock reading.
  if (now - uint32_t(reels_.stopTime) >= kCloseAfterMs)
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

void UIPetTamingDeceiveWnd::OnLBtnDown(int, int) {
  const ui::WindowContext* context = Context();
  // clicked_ is not reset, so one window sends at most one attempt.
  if (clicked_ || (context && context->replay.IsPlayingBack())) return;
  clicked_ = true;
  reels_.Pull();
  if (context) context->mode.SendModeMsg(GameModeMsg::TamePet, static_cast<intptr_t>(target_));
}

intptr_t UIPetTamingDeceiveWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) {
  if (message != WindowMsg::SetModeMessage) return 0;
  if (a1 == 0) target_ = static_cast<uint32_t>(a2);
  else reels_.Result(static_cast<int32_t>(a2));
  return 0;
}

void RegisterPetTamingWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIPetTamingDeceiveWnd", [](int) -> UIWindow* { return new UIPetTamingDeceiveWnd(); });
}
