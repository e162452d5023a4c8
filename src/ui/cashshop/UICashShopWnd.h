#pragma once
// The cash shop (window 318): goods of eleven tabs (tab 9 the limited sale,
// tab 10 a search's result) shown nine to a page (six tall cells on tab 9),
// a cart of at most eight goods bought with one request after the player
// confirms it, the cash balances, and a strip of banners that changes every
// five seconds and opens its link in the system's browser.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/cashshop/CashShopCart.h"
#include "ui/cashshop/CashShopWindowData.h"
#include "ui/core/UIFrameWnd.h"

class UIBitmapButton;
class UIBmpRadioBtn;
class UIBmpTextButton;
class UIEditCtrl;
class UIEditCtrl_Custom;
class UICashShopWnd;
class UIScrollBar_Custom;

// One good of the page: its name, picture and price, a buy button, and on
// tab 9 the badge, the remaining quantity and the sale period.
class UICashShopItemCell : public UIWindow {
 public:
  static constexpr int kBuyId = 219;
  static constexpr int kWidth = 172, kHeight = 126, kTallHeight = 189;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // A press on a good drags one of it; a drop goes to the shop.
  void OnLBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnMouseHover(int x, int y) override;
  // A right release on the picture describes the good.
  void OnRBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void Show(const ITEM_INSTANCE& good, int tab);
  const ITEM_INSTANCE& Good() const { return good_; }
  bool Limited() const { return limited_; }
  UIBmpTextButton* BuyButton() const { return buy_; }
  UIBmpTextButton* SoldOutButton() const { return soldOut_; }

 private:
  UIBmpTextButton* MakeBuyButton(bool soldOut);
  ITEM_INSTANCE good_;
  bool limited_ = false;
  UIBmpTextButton* buy_ = nullptr;
  UIBmpTextButton* soldOut_ = nullptr;
};

class UICashShopCartWnd;

// A shown row of the cart: the entry's picture at half size, its name, count
// and price, and its close, plus and minus buttons.
class UICashShopCartRow : public UIWindow {
 public:
  static constexpr int kCloseId = 206, kPlusId = 274, kMinusId = 275;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // A press drags the entry's whole count; a double click takes it out.
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // Shows the entry (a copy).
  void Show(const ITEM_INSTANCE& entry);
  const ITEM_INSTANCE& Entry() const { return entry_; }
  UIWindow* Button(int id) const;

 private:
  UICashShopCartWnd* Cart() const;
  ITEM_INSTANCE entry_;
};

// The cart: up to six rows of the cart's goods from its top row, and a scroll
// bar of the shop's art over the rest.
class UICashShopCartWnd : public UIWindow {
 public:
  static constexpr int kRowWidth = 172, kRowHeight = 54, kRowPitch = 57, kRowX = 3, kRowY = 5;
  static constexpr int kBarWidth = 7;
  // The row buttons and their ids.
  static constexpr int kCloseId = UICashShopCartRow::kCloseId, kPlusId = UICashShopCartRow::kPlusId,
                       kMinusId = UICashShopCartRow::kMinusId;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  // A good dragged from a cell asks for the count to put in.
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  cashshop::CashShopCart& Cart() { return cart_; }
  // Adds delta of a good (message boxes as the cart asks), then reports the
  // total to the window.
  void Add(const ITEM_INSTANCE& good, int32_t delta);
  void Remove(int32_t itemId);
  void Clear();
  UICashShopCartRow* Row(int i) const { return i >= 0 && i < static_cast<int>(rows_.size()) ? rows_[size_t(i)] : nullptr; }
  UIScrollBar_Custom* ScrollBar() const { return bar_; }

 private:
  void Report();
  // The bar's range (the last top, six rows, the entries) and position.
  void SyncBar();
  cashshop::CashShopCart cart_;
  std::vector<UICashShopCartRow*> rows_;
  UIScrollBar_Custom* bar_ = nullptr;
};

// The banner strip: the current banner's picture, a dot per banner, a change
// every five seconds, and a click that opens the current banner's link.
class UICashShopBannerWnd : public UIWindow {
 public:
  static constexpr uint32_t kChangeMs = 5000;

  explicit UICashShopBannerWnd(CashShopWindowData& data) : data_(data) {}
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void SetBanners(std::vector<CashShopBanner> banners, uint32_t now);
  // The per-frame step: the next banner once five seconds have passed.
  void Step(uint32_t now);
  size_t Current() const { return current_; }
  const std::vector<CashShopBanner>& Banners() const { return banners_; }
  const std::vector<UIBmpRadioBtn*>& Dots() const { return dots_; }

 private:
  void Select(size_t index, uint32_t now);
  CashShopWindowData& data_;
  std::vector<CashShopBanner> banners_;
  std::vector<UIBmpRadioBtn*> dots_;
  size_t current_ = 0;
  uint32_t lastChange_ = 0;
};

class UICashShopWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 318;
  static constexpr int kWidth = 723, kHeight = 540;
  // Controls.
  static constexpr int kCloseId = 196, kTabId = 210, kBuyId = 219, kChargeId = 279, kPrevPageId = 311,
                       kNextPageId = 312, kSearchId = 316, kClearCartId = 381, kFirstPageId = 382, kLastPageId = 383,
                       kRefreshId = 410;
  static constexpr int kColumns = 3, kPageSize = 9, kLimitedPageSize = 6;

  // The held-object kinds: a row of the cart, a good of a cell.
  static constexpr int kCartKind = 4, kCellKind = 6;
  // The count window's purposes: goods into the cart, goods out of it.
  static constexpr int kAddPurpose = 19, kTakePurpose = 20;

  explicit UICashShopWnd(CashShopWindowData& data) : data_(data) {}
  // A row dragged back out of the cart: taken at once (a single piece) or
  // after the count window.
  void OnDropObject(int x, int y, intptr_t object) override;
  // Starts dragging a good (the count in the record) of a cell or the cart.
  void BeginDrag(int kind, const ITEM_INSTANCE& good) { data_.BeginDrag(kind, good); }
  CashShopWindowData& Data() { return data_; }

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  bool WantsRefresh() override { return true; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int CurrentTab() const { return tab_; }
  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  int PageSize() const { return pageSize_; }
  int64_t CartTotal() const { return cartTotal_; }
  int32_t Cash() const { return cash_; }
  int32_t FreeCash() const { return freeCash_; }
  const std::vector<ITEM_INSTANCE>& Shown() const { return shown_; }
  const std::vector<UICashShopItemCell*>& Cells() const { return cells_; }
  UICashShopCartWnd* CartWindow() const { return cart_; }
  UICashShopBannerWnd* Banner() const { return banner_; }
  UIBmpRadioBtn* TabButton(int tab) const;
  UIEditCtrl* SearchField() const { return search_; }
  UIEditCtrl_Custom* FreeCashField() const { return freeCashField_; }
  UIBmpTextButton* RefreshButton() const { return refresh_; }

  // The purchase of the cart (control 219): the checks, the confirmation and
  // the request.
  void Buy();
  void Search();

 private:
  void Control(UIWindow* sender, int id);
  void SelectTabByButton(UIWindow* sender);
  void MarkTab(int tab);
  void Refill();
  void FillPage();
  void SetPage(int page);
  void Opened(intptr_t cash, intptr_t free);
  // The held object settled with its count (message 38).
  void TakeHeld();
  void EndDrag();
  void ShowBox(const std::string& text);
  UIBmpTextButton* TextButton(int id, const std::string& stem, const char* normal, const char* pressed,
                              int caption, int x, int y);

  CashShopWindowData& data_;
  std::vector<ITEM_INSTANCE> shown_;
  UICashShopBannerWnd* banner_ = nullptr;
  UIBmpRadioBtn* tabs_[11] = {};
  int tab_ = 0;
  int pageSize_ = kPageSize;
  int page_ = 0;
  int pageCount_ = 0;
  UIEditCtrl* search_ = nullptr;
  UIBmpTextButton* refresh_ = nullptr;
  int32_t cash_ = 0;
  int32_t freeCash_ = 0;
  int64_t cartTotal_ = 0;
  UIEditCtrl_Custom* freeCashField_ = nullptr;
  std::vector<UICashShopItemCell*> cells_;
  UICashShopCartWnd* cart_ = nullptr;
};

class WindowRegistry;
void RegisterCashShopWindows(WindowRegistry& registry, CashShopWindowData* data);
