#pragma once
// The cart (window 40): a grid of the cart's items with the count and weight
// against their limits (red at or above the limit). Items come in by drops
// from the inventory and the storage and go out by drags or Alt + right
// click; every move is a request, and the cart changes when the server answers.
#include <cstdint>
#include <string>

#include "ui/items/UIItemBaseWnd.h"
#include "ui/items/storage/StorageWindowPorts.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UIStaticText;

class UIMerchantItemWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWindowId = WindowId::MerchantItem;
  explicit UIMerchantItemWnd(ui::StorageData& data);

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The counter line as it stands: "Num: %d/%d Weight: %d/%d".
  const std::string& CounterText() const { return counterText_; }
  // The colours the count and the weight are drawn in.
  uint32_t CountColour() const;
  uint32_t WeightColour() const;

 private:
  void Rebuild();
  void ResizeByGrip(int width, int height);
  void UpdateCounters();

  ui::StorageData& data_;
  UIBitmapButton* closeButton_ = nullptr;
  UIStaticText* counter_ = nullptr;
  std::string counterText_;
  ui::CartLoad load_;
};
