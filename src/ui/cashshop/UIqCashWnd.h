#pragma once
// The older cash shop (window 184): the goods of ten tab buttons (tab 8
// special offers, tab 9 a search's result list) eight to a page in two
// columns, a cart of at most eight goods shown four rows at a time, the
// cash balances, and one purchase request (0x0848, shared with the newer
// shop) after the player confirms it. Goods go into the cart by carrying
// them from the grid to the cart (one at a time) and back out the same way;
// a double click on a cart row takes the whole row out.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/cashshop/CashShopWindowData.h"
#include "ui/core/UIFrameWnd.h"

class LayoutRecord;
class UIBitmapButton;
class UIEditCtrl;
class UIScrollBar;

class UIqCashWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 184;
  static constexpr int kWidth = 640, kHeight = 540;
  static constexpr int kPageSize = 8, kCartRows = 4, kMaxCart = 8;
  static constexpr int kRowHeight = 106, kGridTop = 56;
  // Controls.
  static constexpr int kFirstTabId = 384, kFirstPageId = 382, kPrevPageId = 311, kNextPageId = 312, kLastPageId = 383,
                       kBuyId = 219, kEmptyCartId = 381, kCloseId = 196, kSearchId = 360, kStockId = 410;
  // The drag kinds of the held object: a good of the grid, an entry of the cart.
  static constexpr int kGridKind = 6, kCartKind = 4;
  // The count window's purposes: into the cart, out of it.
  static constexpr int kAddPurpose = 19, kTakePurpose = 20;

  explicit UIqCashWnd(CashShopWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnWheel(int delta) override;
  void StoreLayout() override;
  bool WantsRefresh() override { return true; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // What a point hits: a grid entry of the shown list (>= 0), a cart row
  // (its bitwise complement), or nothing (kNoHit).
  static constexpr int kNoHit = 0x7FFFFFFF;
  int HitTest(int x, int y) const;
  // Count of a good put into the cart (tab: the sale-tab code the purchase
  // names) and taken out of a cart row.
  void AddToCart(const ITEM_INSTANCE& good, int32_t count, int16_t tab);
  void TakeFromCart(int row, int32_t count);
  void Buy();
  void Search(const std::string& text);

  int Tab() const { return tab_; }
  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  int FirstCartRow() const { return firstRow_; }
  int32_t Cash() const { return cash_; }
  int64_t Total() const { return total_; }
  const std::vector<ITEM_INSTANCE>& Shown() const { return shown_; }
  const std::vector<ITEM_INSTANCE>& Cart() const { return cart_; }
  UIEditCtrl* SearchField() const { return search_; }
  UIEditCtrl* FreeCashField() const { return freeField_; }
  UIScrollBar* CartBar() const { return bar_; }
  UIBitmapButton* Button(int controlId) const;

 private:
  void SelectTab(int tab, bool save);
  void Refill();
  void SetPages();
  void EmptyCart();
  void ChatLine(int message);
  void ApplyHeld();
  void EndDrag();
  void PlaceCartBar();
  // The first shown cart row and the cart scroll bar after an entry went in
  // or came out.
  void FitCartBarAfterAdd();
  void FitCartBarAfterTake();
  void Notice(const std::string& text);

  CashShopWindowData& data_;
  LayoutRecord* layout_ = nullptr;
  UIBitmapButton* tabs_[10] = {};
  UIEditCtrl* search_ = nullptr;
  UIEditCtrl* freeField_ = nullptr;
  UIScrollBar* bar_ = nullptr;
  std::vector<ITEM_INSTANCE> shown_;
  std::vector<ITEM_INSTANCE> cart_;
  int tab_ = 0, page_ = 1, pageCount_ = 1, firstRow_ = 0;
  int32_t cash_ = 0, freeCash_ = 0;
  int64_t total_ = 0;
  // The last hit of the mouse, and the good dragged from the grid with the
  // sale-tab code its purchase names.
  ITEM_INSTANCE dragged_;
  int16_t draggedTab_ = 0;
};

class WindowRegistry;
void RegisterOldCashShopWindow(WindowRegistry& registry, CashShopWindowData* data);
