#pragma once
// The two clickable icons at the right edge of the screen: the new-mail icon
// (262), which opens or closes the mail inbox unless an item work window is
// open, and the roulette icon (268), which asks the server for the roulette.
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

class UIOpenMailBoxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::OpenMailBox;
  static constexpr int kIcon = 187;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

class UIOpenRoulletteWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::OpenRoulette;
  static constexpr int kIcon = 187;
  void OnCreate(int width, int height) override;
  void OnProcess() override {}
  void OnDraw() override {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

void RegisterIconWindows(WindowRegistry& registry);
