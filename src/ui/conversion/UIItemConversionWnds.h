#pragma once
// The item conversion windows: the inventory items a conversion admits (160)
// and the items chosen for it (161). Items move between them by drag and drop
// (counts through window 15, purposes 15 and 16); the exchange button asks
// for confirmation and has the game mode send the choice (0x07E4) or the
// refusal, the cancel button the refusal; both close the pair.
#include <cstdint>
#include <string>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"
#include "ui/items/UIGoodsListWnd.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/WindowId.h"

class CClientState;
class WindowRegistry;

// What the conversion windows reach outside the window system.
class ConversionWindowData : public ui::WindowPort {
 public:
  virtual CClientState* State() = 0;
  virtual ui::HeldItemFacts Held() = 0;
  // Starts a drag of the record with the source kind (3 the list, 5 the choice).
  virtual void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) = 0;
  // Whether the trade window with another player is open (drops are then the windows' default).
  virtual bool ExchangeOpen() = 0;
  // The held object as a replay's item event carries it.
  virtual replay_events::HeldObject HeldForReplay() = 0;
};

// The convertible items (160): one column of rows with no prices, sized in
// 32-pixel steps by its grip (both ways) and placed by the NPC shop's saved
// layout.
class UICheckBox;

class UIItemShopWnd2 : public UIGoodsListWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemShop2;
  explicit UIItemShopWnd2(ConversionWindowData& data) : data_(data) { alternateButtonBar_ = true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  bool Converting() const { return converting_; }
  UICheckBox* DontAskBox() const { return dontAsk_; }
  static constexpr int kDontAskBox = 208;
  // The rows end this far above the bottom (the check box's line).
  static constexpr int kListBottom = 29 + 17;

 protected:
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  ConversionWindowData& data_;
  UIStaticText* title_ = nullptr;
  UICheckBox* dontAsk_ = nullptr;
  bool converting_ = false;
};

// The items chosen for the conversion (161) with the exchange and cancel
// buttons: one column of rows with no prices, sized in 32-pixel steps by its
// grip (height only) and placed by the NPC sell window's saved layout.
class UIItemSellWnd2 : public UIGoodsListWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemSell2;
  static constexpr int kExchange = 179, kCancel = 180;
  static constexpr int kListBottom = 38;
  explicit UIItemSellWnd2(ConversionWindowData& data) : data_(data) { alternateButtonBar_ = true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;
  int32_t Kind() const { return kind_; }

 protected:
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  void Finish(bool convert);
  ConversionWindowData& data_;
  UIStaticText* bottom_ = nullptr;
  int32_t kind_ = 0;
};

void RegisterConversionWindows(WindowRegistry& registry, ConversionWindowData* data);
