#pragma once
// The collection slot machine (window 196): an animated machine that the
// player clicks to put the chosen item in (0x08B5 through the game mode); the
// server's answer (0x08B6) slows it down to stop on the winning or losing
// picture, and the window closes two seconds after it stopped.
#include <cstdint>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class CActRes;
class CSprRes;
class WindowRegistry;

class CUICollectionSystemWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::CollectionSystem;
  static constexpr int kWinFrame = 7, kLoseFrame = 3;
  static constexpr uint32_t kStoppedMs = 2000;

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // ---- read by tests and scenes ----
  int32_t Action() const { return action_; }
  int32_t Frame() const { return frame_; }
  int32_t StopFrame() const { return stopFrame_; }
  int32_t FrameDelay() const { return frameDelay_; }
  bool Stopped() const { return stopped_; }

 private:
  // The frames of the present action (at least 1).
  int FrameCount() const;
  void Advance(uint32_t now);

  int32_t frameDelay_ = 15;
  int32_t itemId_ = -1;
  int32_t action_ = 0;
  int32_t frame_ = 0;
  int32_t stopFrame_ = -1;
  bool stopped_ = false;
  uint32_t stamp_ = 0;
  const CActRes* act_ = nullptr;
  const CSprRes* spr_ = nullptr;
};

void RegisterCollectionSystemWindow(WindowRegistry& registry);
