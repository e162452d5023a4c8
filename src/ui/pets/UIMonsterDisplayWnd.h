#pragma once
// The monster picture window (201): the monster a text link names, drawn
// from its sprite "npc\<name>.spr" and action "npc\<name>.act" in a box of
// 75 x 125 below the title bar.
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

class UIMonsterDisplayWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MonsterDisplay;
  static constexpr int kShowMonster = 62, kClose = 196;
  static constexpr int kBoxWidth = 75, kBoxHeight = 125;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  const std::string& SpriteName() const { return name_; }

 private:
  std::string name_;
};

void RegisterMonsterDisplayWindow(WindowRegistry& registry);
