#pragma once
// The Graffiti text box (101): asks for the text of the Graffiti ground skill
// (at most 20 bytes) and hands the skill use with its text to the game mode
// (message 131, which sends 0x0367). A new box comes with every use; it
// deletes itself after OK or Cancel.
#include <cstdint>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIEditCtrl;
class WindowRegistry;

class UIGraffiStrboxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::GraffitiStringBox;
  static constexpr int kOk = 179, kCancel = 180;
  static constexpr int kMaxText = 20;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Field() const { return field_; }

 private:
  UIEditCtrl* field_ = nullptr;
  int32_t values_[4] = {};  // skill id, cell x, cell y, level
};

void RegisterGraffitiWindow(WindowRegistry& registry);
