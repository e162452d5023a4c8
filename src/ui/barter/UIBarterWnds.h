#pragma once
// The barter windows: the barter market (334) and its purchase list (335),
// the expanded market (341) and its purchase list (342). Goods are dragged
// from a market onto its purchase window and back (counts asked through
// window 15); the purchase window checks each good as it comes in, and its
// buy button checks the whole purchase before it is asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/barter/BarterChecks.h"
#include "shell/GameModeMsg.h"
#include "state/barter/BarterMarkets.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIResizer;
class UIScrollBar;
class WindowRegistry;

// What the barter windows reach outside the window system.
class BarterWindowData : public ui::WindowPort {
 public:
  virtual state::BarterMarketItems* Barter() = 0;
  virtual state::ExpandedBarterMarketItems* Expanded() = 0;
  // The player as the checks read it.
  virtual state::BarterHolder Holder() = 0;
  // The good on the mouse (its index is the good's index in the market).
  virtual ui::HeldItemFacts Held() = 0;
  // Starts a drag of a good with the source kind (31 market, 4 purchase,
  // 32 expanded purchase) and the amount.
  virtual void BeginDrag(int kind, const std::string& itemIdText, int32_t itemType, int32_t index, int32_t amount,
                         bool expanded) = 0;
  // Whether the trade window with another player is open.
  virtual bool ExchangeOpen() = 0;
};

namespace barter_ui {
// Source kinds of the drags.
constexpr int kMarketKind = 31, kPurchaseKind = 4, kExpandedPurchaseKind = 32;
// Count-window purposes.
constexpr int kGiveBack = 23, kTakeIn = 24, kExpandedGiveBack = 25, kExpandedTakeIn = 26;
constexpr int kBuy = 179, kCancel = 180;
// A line of a refusal (after the chat window came up when asked).
void RefusalLine(UIWindow& window, const state::BarterVerdict& verdict);
}  // namespace barter_ui

// The shared frame of the four windows: a list of rows of a fixed height
// from y 17, a resize grip and a scroll bar at the right edge. A window the
// manager keeps a saved layout for takes it with message 34 (the record's
// own rule puts its default in place of an unusable one), resizes to it as
// its grip would and moves to its place; the layout is stored back when the
// window goes.
class UIBarterListWnd : public UIFrameWnd {
 public:
  UIBarterListWnd(BarterWindowData& data, int rowHeight, int bottomBand)
      : data_(data), rowHeight_(rowHeight), band_(bottomBand) {}
  void OnWheel(int delta) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int FirstRow() const { return first_; }
  int VisibleRows() const { return rows_; }
  int Hovered() const { return hovered_; }
  // The list position under a window point, or -1.
  int PositionAt(int x, int y) const;

 protected:
  virtual int EntryCount() const = 0;
  virtual void Rebuild() {}
  // The size the grip asks for, brought to the window's steps.
  virtual void SnapSize(int& width, int& height) const = 0;
  void MakeFrame(int width, int height, int gripDirection);
  void Place();
  // The item window's left and right edges, 8-pixel tiles from y 17 down a
  // list of the height.
  void DrawSideEdges(int listHeight);
  void UpdateScroll();
  void Hover(int x, int y);
  void DropHeld();
  void Refresh(int id);
  // The item description window (12) shows an item.
  void Describe(const ITEM_INSTANCE& item);
  // What a right click at a window point of a list of one-currency goods or
  // of expanded goods picks: the good under the icon, its currency further
  // right; an expanded row's material in its lower half; nothing when false.
  bool PickGoodOrCurrency(const std::vector<state::BarterItem>& goods, int x, int y, ITEM_INSTANCE* picked) const;
  bool PickGoodOrMaterial(const std::vector<state::ExpandedBarterItem>& goods, int x, int y,
                          ITEM_INSTANCE* picked) const;
  // A drop of the held good: from the partner list of `kind` it settles at
  // once when `single`, else after the count (asked with `askPurpose`);
  // anything else is let go.
  void SettleDrop(const ui::HeldItemFacts& held, int kind, bool single, int askPurpose);

  BarterWindowData& data_;
  int rowHeight_;
  int band_;
  int first_ = 0, rows_ = 0, hovered_ = -1;
  // The expanded lists: a page is one row less than the visible rows, a
  // wheel notch up to three rows, and a scroll answers the rows it moved.
  bool expandedScroll_ = false;
  UIResizer* grip_ = nullptr;
  int gripDirection_ = 7;
  UIScrollBar* bar_ = nullptr;
  LayoutRecord* layout_ = nullptr;
};

// The barter market (334): the market list, one good a row.
class UIBartermarketWnd : public UIBarterListWnd {
 public:
  static constexpr int kWindowId = WindowId::Bartermarket;
  explicit UIBartermarketWnd(BarterWindowData& data) : UIBarterListWnd(data, 32, 29) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // A right click describes the good (its icon) or what it costs.
  void OnRBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  int EntryCount() const override;
  void SnapSize(int& width, int& height) const override;
};

// The buy button of a purchase list: while the mouse rests on it, its list's
// totals in a balloon above it.
class UIBarterPurchaseButton : public UIBitmapButton {
 public:
  void OnMouseHover(int x, int y) override;
};

// The purchase lists (335, 342): the chosen goods with the buy and cancel
// buttons; the buy button's balloon gives the totals. Cancel ends the NPC
// talk and clears the lists; a settled take rebuilds this list and the market.
class UIBarterPurchaseListWnd : public UIBarterListWnd {
 public:
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // The buy button's balloon.
  virtual std::string TotalsText(int* lines) const = 0;

 protected:
  // `buyRight`: the buy button's distance from the right edge (cancel sits 45 nearer).
  UIBarterPurchaseListWnd(BarterWindowData& data, int rowHeight, int bottomBand, int buyRight, int marketId)
      : UIBarterListWnd(data, rowHeight, bottomBand), buyRight_(buyRight), marketId_(marketId) {}
  void MakeListAndButtons(int width, int height);
  friend class UIBarterPurchaseButton;
  // The totals in a balloon above the buy button.
  void ShowTotals(const UIWindow& button);
  // The checked purchase goes out (then true) or its refusal is told (cancelling
  // unless there were only too many goods).
  bool SendPurchase(const state::BarterVerdict& verdict, GameModeMsg buy);
  virtual void Buy() = 0;
  virtual void ClearLists() = 0;
  // The take of the held good into the list (none without the lists).
  virtual std::optional<state::BarterVerdict> TakeIn(const state::BarterHeld& held) = 0;

 private:
  void PlaceButtons();
  int buyRight_;
  int marketId_;
};

// The barter purchase list (335) with the buy and cancel buttons.
class UIBarterItemPurchaseWnd : public UIBarterPurchaseListWnd {
 public:
  static constexpr int kWindowId = WindowId::BarterItemPurchase;
  explicit UIBarterItemPurchaseWnd(BarterWindowData& data)
      : UIBarterPurchaseListWnd(data, 32, 0, 106, WindowId::Bartermarket) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // A right click describes the good (its icon) or what it costs.
  void OnRBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  // One line per currency total.
  std::string TotalsText(int* lines) const override;

 protected:
  int EntryCount() const override;
  void SnapSize(int& width, int& height) const override;
  void Buy() override;
  void ClearLists() override;
  std::optional<state::BarterVerdict> TakeIn(const state::BarterHeld& held) override;
};

// The expanded market (341): a good a row of 64 pixels with its materials.
class UIExpandedBartermarketWnd : public UIBarterListWnd {
 public:
  static constexpr int kWindowId = WindowId::ExpandedBartermarket;
  explicit UIExpandedBartermarketWnd(BarterWindowData& data) : UIBarterListWnd(data, 64, 29) {
    expandedScroll_ = true;
    hovered_ = 0;  // the first row is highlighted until the first click
  }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // A right click describes the good (its icon) or what it costs.
  void OnRBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  int EntryCount() const override;
  void SnapSize(int& width, int& height) const override;
};

// The expanded purchase list (342) with the buy and cancel buttons.
class UIExpandedBarterItemPurchaseWnd : public UIBarterPurchaseListWnd {
 public:
  static constexpr int kWindowId = WindowId::ExpandedBarterItemPurchase;
  explicit UIExpandedBarterItemPurchaseWnd(BarterWindowData& data)
      : UIBarterPurchaseListWnd(data, 64, 29, 105, WindowId::ExpandedBartermarket) {
    expandedScroll_ = true;
    hovered_ = 0;  // the first row is highlighted until the first click
  }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // A right click describes the good (its icon) or what it costs.
  void OnRBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  // The material totals and the money total.
  std::string TotalsText(int* lines) const override;

 protected:
  int EntryCount() const override;
  void SnapSize(int& width, int& height) const override;
  void Buy() override;
  void ClearLists() override;
  std::optional<state::BarterVerdict> TakeIn(const state::BarterHeld& held) override;
};

void RegisterBarterWindows(WindowRegistry& registry, BarterWindowData* data);
