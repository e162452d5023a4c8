#pragma once
// The pet-taming slot machine (91): "SlotMachine.act" spins until the player
// pulls (game-mode message 149, the taming attempt), then rolls to its stop
// frame (7 tamed, 3 failed, as the taming result says), slowing down, and
// closes two seconds after it halts.
#include <cstdint>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

// The machine's reels without the drawing: one Step per draw.
struct SlotMachineReels {
  int32_t ticksPerFrame = 1;
  int32_t action = 0;        // 0 spinning, 1 stopping
  int32_t tick = 0;
  int32_t stopFrame = -1;    // -1: keep spinning
  int32_t stopThreshold = 10000;
  int64_t stopTime = -1;

  // The stop frame within an action of that many frames: an action shorter
  // than the stop frame halts on its last frame rather than spinning forever.
  int32_t StopFrameIn(int32_t motionCount) const;
  int32_t Frame() const { return ticksPerFrame > 0 ? tick / ticksPerFrame : 0; }
  // One draw of an action of that many frames.
  void Step(int32_t motionCount);
  // Whether the machine rests on its stop frame.
  bool Halted(int32_t motionCount) const;
  // The result (message 80 with a flag): the frame to roll to, slower.
  void Result(int32_t frame);
  void Pull();
};

class UIPetTamingDeceiveWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::PetTamingDeceive;
  static constexpr uint32_t kCloseAfterMs = 2000;

  void OnDraw() override;
  void OnProcess() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const SlotMachineReels& Reels() const { return reels_; }
  uint32_t Target() const { return target_; }
  // The frames of the machine's action now (0 without its files).
  int32_t MotionCount() const;

 private:
  SlotMachineReels reels_;
  uint32_t target_ = 0;
  bool clicked_ = false;
};

void RegisterPetTamingWindow(WindowRegistry& registry);
