#pragma once
// The parameter change strip (id 50): attack and defence now and with a
// compared item in place of the one worn at its location, each with an arrow.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/status/StatusWindowPorts.h"

class LayoutRecord;

class UIItemParamChangeDisplayWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemParamChangeDisplay;

  explicit UIItemParamChangeDisplayWnd(ui::StatusWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int32_t AttackNow() const { return attackNow_; }
  int32_t DefenceNow() const { return defenceNow_; }
  int32_t AttackAfter() const { return attackAfter_; }
  int32_t DefenceAfter() const { return defenceAfter_; }

 private:
  void SumWornValues();
  void FindWornItem();
  void Recompute();
  void DrawArrow(int x0, int32_t now, int32_t after);

  ui::StatusWindowData& data_;
  int32_t attackNow_ = 0, defenceNow_ = 0, attackAfter_ = 0, defenceAfter_ = 0;
  int32_t compared_[2] = {};
  int32_t replaced_[2] = {};
  uint32_t comparedLocation_ = 0;
  std::string itemId_ = "512";
  LayoutRecord* record_ = nullptr;
};
