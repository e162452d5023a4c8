#pragma once
// The cash-shop call button (190): one 43 x 43 button in a screen corner that
// asks the map server to open the cash shop.
#include "ui/core/UIFrameWnd.h"

class WindowRegistry;

class UIqCash_CallWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 190;
  static constexpr int kCallId = 187;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

void RegisterCashCallWindow(WindowRegistry& registry);
