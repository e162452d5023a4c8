#pragma once
// The equipment swap panel (280 x 179), a child of the equipment window shown
// under it: the ten slots and the ammunition of the swap set (the worn item,
// greyed, where the set leaves a slot alone), the figure dressed in the set,
// the swap button and the cancel button. Drops, double clicks and the swap
// button become the game mode's swap-set messages.
#include <cstdint>

#include "platform/Wiring.h"
#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/items/ItemWindowPorts.h"
#include "ui/swapset/SwapPanelPorts.h"

class UISwapBitmapButton;

class UISwapEquipmentWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 179;
  static constexpr int kSwapButton = 503, kCancelButton = 180;
  // The panel's own id among the equipment window's children.
  static constexpr int kPanelId = 9503;
  enum Mode : int { kNormalSet = 1, kCostumeSet = 2 };

  // The facts are the equipment data's (the client hands them in).
  UISwapEquipmentWnd(ui::EquipmentData& data, ui::SwapPanelFacts* facts)
      : data_(data), facts_(platform::Wired(facts, "the swap panel's facts")) {}

  void SetMode(int mode) { mode_ = mode == kCostumeSet ? kCostumeSet : kNormalSet; }
  int GetMode() const { return mode_; }

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override {}
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The swap-set record of a slot (0-9, the ammunition 15); empty elsewhere.
  ITEM_INSTANCE SlotItem(int slot);

 private:
  void DrawSlots(ui::SwapFigureViews& views);
  void DrawRecord(int slot, const ITEM_INSTANCE& item, bool worn);
  void UpdateSwapButton();

  ui::EquipmentData& data_;
  ui::SwapPanelFacts& facts_;
  UISwapBitmapButton* swap_ = nullptr;
  int mode_ = kNormalSet;
  uint32_t created_ = 0;
  bool coolingLook_ = false;
};
