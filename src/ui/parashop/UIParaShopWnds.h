#pragma once
// The para shop: the goods with their stock (254), the picks with their total
// and the buy and cancel buttons (255), and the list of what was bought
// (256). Goods move between 254 and 255 by drag and drop; a pick is limited
// by the stock, 30000 of one item, the player's money and weight. Buy asks
// the game mode for 0x09D6 or, for goods keyed by inventory index, 0x0AAA;
// cancel and the result's OK close the shop (0x09D8).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/items/UIGoodsListWnd.h"
#include "ui/items/UINpcTradeWnds.h"
#include "ui/manager/WindowId.h"

class UICheckBox;
class UIStaticText;
class WindowRegistry;

class UIParaItemShopWnd : public UIGoodsListWnd {
 public:
  static constexpr int kWindowId = WindowId::ParaItemShop;
  static constexpr int kDontAskBox = 208;
  explicit UIParaItemShopWnd(ui::NpcTradeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  void TakeBack();
  ui::NpcTradeData& data_;
  UIStaticText* title_ = nullptr;
  UICheckBox* dontAsk_ = nullptr;
  bool sellMode_ = false;
};

class UIParaItemPurchaseWnd : public UIGoodsListWnd {
 public:
  static constexpr int kWindowId = WindowId::ParaItemPurchase;
  static constexpr int kBuy = 179, kCancel = 180;
  explicit UIParaItemPurchaseWnd(ui::NpcTradeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // A replay keeps the window open with its two empty records; played back
  // (message 123), both windows fill again from the client state's lists.
  std::vector<uint8_t> GetReplayStateBytes() override;
  int64_t Total() const { return total_; }
  const std::string& TotalText() const { return totalText_; }

 protected:
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  void Take(int32_t requested);
  void Button(int id);
  void PlayReplayState(intptr_t bytes, intptr_t length);
  ui::NpcTradeData& data_;
  int64_t total_ = 0;
  std::string totalText_ = "Total : 0 Reze";
};

class UIParaResultWnd : public UIGoodsListWnd {
 public:
  static constexpr int kWindowId = WindowId::ParaResult;
  static constexpr int kOk = 179;
  explicit UIParaResultWnd(ui::NpcTradeData& data) : data_(data) {}
  ~UIParaResultWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnLBtnDblClk(int, int) override {}
  void OnDropObject(int, int, intptr_t) override {}
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // A bought item appended to the list.
  void AppendItem(const ITEM_INSTANCE& item);
  int64_t Total() const { return total_; }
  const std::string& TotalText() const { return totalText_; }

 private:
  void ResizeByGrip(int width, int height);
  ui::NpcTradeData& data_;
  std::string totalText_ = "Total : 0 Reze";
  int64_t total_ = 0;
};

void RegisterParaShopWindows(WindowRegistry& registry, ui::NpcTradeData* data);
