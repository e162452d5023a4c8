#pragma once
// The NPC portrait of the quest detail window's panes: the first frame of the
// NPC's sprite (action 0, motion 0, every layer at the window's origin) on a
// transparent window, the caller's default size when the NPC's files are
// missing. A release of the left button over a portrait with a navigation
// target starts the navigation towards the NPC.
#include <cstdint>
#include <string>

#include "ui/core/UIWindow.h"

class CActRes;
class CSprRes;

class UINpcSprWnd : public UIWindow {
 public:
  // Loads "npc\<name>.act" and ".spr" (each only when it exists) and creates
  // the window at the size of the first image the standing motion names, or
  // at the default size without one.
  void SetNpcSprite(int defaultWidth, int defaultHeight, const std::string& name);
  // The navigation target (empty: the portrait is not clickable).
  void SetNaviTarget(const std::string& target, int x, int y);
  const std::string& Target() const { return target_; }

  void OnDraw() override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;

 private:
  std::string target_;
  const CActRes* act_ = nullptr;
  const CSprRes* spr_ = nullptr;
  int32_t targetX_ = 0, targetY_ = 0;
};
