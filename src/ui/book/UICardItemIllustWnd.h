#pragma once
// The card illustration window (47): the full-size picture of a card item,
// opened by the item description window's view button, which toggles it.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

class UICardItemIllustWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::CardIllustration;
  static constexpr int kClose = 196;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;


 private:
  std::string picture_;
  std::string shownId_;
  bool identified_ = false;
};

void RegisterCardIllustrationWindow(WindowRegistry& registry);
