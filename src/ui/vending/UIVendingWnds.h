#pragma once
// The player-run shops: the set-up window (41 vending, 174 buying store) with
// its item source window (42, 175, and 179 for selling to another player's
// store), the own shop while it is open (45, 176) with its countdown, the log
// of its trades (257, 258), and another player's shop as a visitor sees it
// (43 / 177) with the picks (44 / 178) and the purchase confirmation (230).
// Items move by drag and drop through the client state's shop lists; the
// open, purchase and sale requests go to the game mode as mode messages.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/items/UIItemBaseWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/vending/VendingRules.h"
#include "ui/vending/VendingWindowPorts.h"

class UIBasicButton;
class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIStaticText;
class UIScrollBar;
class WindowRegistry;

// The set-up window: one row per entry with its price (and in a buying store
// the amount wanted), the title, the Reze limit of a store, OK and cancel.
class UIMerchantShopMakeWnd : public UIFrameWnd {
 public:
  static constexpr int kOk = 179, kCancel = 180, kSafety = 208, kShopInfo = 338, kLoad = 555;
  static constexpr int kRowHeight = 42, kMinRows = 4;
  UIMerchantShopMakeWnd(ui::VendingData& data, int mode) : data_(data), mode_(mode) {}

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // The place the window has when it goes is its saved record's place (the
  // record keeps its own size: the window's size follows the screen).
  void StoreLayout() override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  int Id() const { return mode_ == 1 ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake; }
  // The rows on screen (as many slots as the screen's height allows, at least
  // four) and the slot in the top row; the other slots scroll.
  int ShownRows() const { return shownRows_; }
  int FirstRow() const { return firstRow_; }
  UIScrollBar* Bar() const { return bar_; }
  int Slots() const { return slots_; }
  UIEditCtrl* TitleEdit() const { return title_; }
  UIEditCtrl* PriceEdit(int slot) const { return slot >= 0 && slot < int(prices_.size()) ? prices_[slot] : nullptr; }
  UIEditCtrl* AmountEdit(int slot) const {
    return slot >= 0 && slot < int(amounts_.size()) ? amounts_[slot] : nullptr;
  }
  UIEditCtrl* LimitEdit() const { return limit_; }
  const std::vector<ITEM_INSTANCE>& Shown() const { return shown_; }
  // The shop's list written into the chat when the server opened it.
  void PrintSaleList();
  void PrintBuyList();
  // Writes the shop's title into a replay being recorded (event 907 with
  // this window's id, the value and at most 100 bytes of the title).
  void RecordReplayShopTitle(int32_t value, const std::string& title);

  // ---- the cell path: the server granted the shop with the inventory
  // entries that may go into it; after OK the player picks the shop's cell ----
  // The source list becomes those inventory entries (a buying store keeps its own).
  void BeginCellPath(const std::vector<int16_t>& indexes);
  bool CellPath() const { return cellPath_; }
  // On: this window and its source window hide while the player picks a
  // cell. Off: both come back and the chosen cell is forgotten.
  void SetChoosingCell(bool on);
  bool ChoosingCell() const { return choosingCell_; }
  bool HasChosenCell() const { return chosenX_ >= 0 && chosenY_ >= 0; }
  void SetChosenCell(int x, int y);
  int ChosenX() const { return chosenX_; }
  int ChosenY() const { return chosenY_; }
  // A click on a map cell while choosing: the player is asked, and on yes
  // the shop opens there; otherwise the choice goes on.
  void ClickCell(int x, int y);
  void OpenAtChosenCell();

  // ---- the direct path: the load button brings the last shop's set-up back ----
  void AddLoadButton();
  UIBasicButton* LoadButton() const { return load_; }
  // The loaded title, prices and amounts fill the window; entries whose item
  // the source list no longer holds are dropped, a vending count is held to
  // what the source holds. An empty title only enables the button again.
  void ApplyLoadedSetup(const ui::LoadedShop& loaded);

 private:
  void Rebuild(int removedRow);
  // Moves the top row by delta (held to the slots); the change made.
  int Scroll(int delta);
  void PlaceRows();
  void UpdateBar();
  void UpdateLayout();
  void TypePrice();
  void SumLimit();
  bool CommitPriceEdit(int next);
  ITEM_INSTANCE EntryAt(int x, int y) const;
  int64_t MessageValue(int id, int64_t fallback) const;
  void PressOk();
  bool ChatRoomOpen() const;
  void RefusedBesideChatRoom();
  void PressCancel();
  void TakeHeld();
  int Box(int message, const std::string& text, bool yesNo);
  bool StillHere() const;
  int FocusedPrice() const;
  void PrintList(bool buy);

  ui::VendingData& data_;
  int mode_;
  int slots_ = 0;
  UIEditCtrl* title_ = nullptr;
  UIEditCtrl* limit_ = nullptr;
  std::vector<UIEditCtrl*> prices_, amounts_;
  std::vector<ITEM_INSTANCE> shown_;
  int editing_ = -1;
  int lastLength_ = 0;
  std::string lastPrice_;
  UIBasicButton* load_ = nullptr;
  int shownRows_ = kMinRows, firstRow_ = 0;
  int creationHeight_ = 0;
  UIScrollBar* bar_ = nullptr;
  LayoutRecord* layout_ = nullptr;
  bool cellPath_ = false, choosingCell_ = false;
  int chosenX_ = -1, chosenY_ = -1;
};

// The items that may go into the shop beside it: the cart (0), the items a
// buying store may buy (1), or what another player's store wants (2).
class UIMerchantMirrorItemWnd : public UIItemBaseWnd {
 public:
  // Its bottom bar in the second style, its scroll bar under the title bar.
  UIMerchantMirrorItemWnd(ui::VendingData& data, int mode) : data_(data), mode_(mode) {
    alternateButtonBar_ = true;
    scrollBarTop_ = 14;
  }
  void OnCreate(int width, int height) override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  // The source list of the mode filled anew (the shop's wants may have changed).
  void Fill();

 private:
  void TakeBack();
  void ResizeByGrip(int width, int height);
  ui::VendingData& data_;
  int mode_;
};

// The own shop while it is open: its goods, the time left, the close button.
class UIMerchantItemMyShopWnd : public UIItemBaseWnd {
 public:
  static constexpr int kClose = 196, kSound = 208, kWithdraw = 501;
  UIMerchantItemMyShopWnd(ui::VendingData& data, int mode) : data_(data), mode_(mode) { alternateButtonBar_ = true; }
  // A shop standing on a chosen cell gets the withdraw button (once).
  void AddWithdrawButton();
  void OnCreate(int width, int height) override;
  void OnProcess() override { Invalidate(); }
  void OnDraw() override;
  // Only a press on the title bar moves the window: the goods stay in the shop.
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // Every command is recorded once, by the handler, whoever sent it.
  std::vector<uint8_t> GetReplayStateBytes() override;
  void StartCountdown(uint32_t milliseconds);
  bool CellShop() const { return withdraw_ != nullptr; }
  // The countdown as drawn now (not shown when no time remains).
  std::string CountdownLine(bool* red = nullptr) const;
  int32_t Limit() const { return limit_; }

 private:
  void Close();
  void Withdraw();
  void ResizeByGrip(int width, int height);
  void PlaceBottom();
  int Id() const { return mode_ == 1 ? WindowId::BuyingStoreItemMyShop : WindowId::MerchantItemMyShop; }
  ui::VendingData& data_;
  int mode_;
  int32_t limit_ = 0;
  uint32_t shopId_ = 0;
  UIWindow* withdraw_ = nullptr;
  int bottom_ = 21;  // pixels below the goods: 57 with the withdraw button
  UIStaticText* caption_ = nullptr;
  UIStaticText* limitLabel_ = nullptr;
  UICheckBox* sound_ = nullptr;
  ui::vending::ShopCountdown countdown_;
};

// One trade of the own shop as the log keeps it (the item traded, its count
// the pieces, stands at the same place in the window's entries).
struct ShopLogLine {
  int64_t value = 0;   // the Reze of the trade
  int32_t charId = 0;  // the other player (0 when the report named none)
  uint32_t time = 0;   // calendar seconds
  std::string name;    // the other player's name once known
  bool named = false;
};

// The log of the own shop's trades since the window was made.
class UIMerchantItemLogWnd : public UIItemBaseWnd {
 public:
  static constexpr int kClose = 196;
  UIMerchantItemLogWnd(ui::VendingData& data, int mode) : data_(data), mode_(mode) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void AddLine(const ITEM_INSTANCE& item, int64_t value, int32_t charId, uint32_t time);
  const std::vector<ShopLogLine>& Lines() const { return lines_; }
  // The texts of a line as drawn: the name, the value and the date.
  std::vector<std::string> LineTexts(size_t n) const;

 private:
  ui::VendingData& data_;
  int mode_;
  std::vector<ShopLogLine> lines_;
};

// Another player's shop (vending 43, buying store 177).
class UIMerchantItemShopWnd : public UIItemBaseWnd {
 public:
  UIMerchantItemShopWnd(ui::VendingData& data, int form) : data_(data), form_(form) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;
  int32_t Limit() const { return limit_; }
  uint32_t Owner() const { return owner_; }
  // The shop's remaining time: the window grows a bottom area for the line.
  void StartCountdown(uint32_t milliseconds);
  // The list position of the row a left press chose (-1 none).
  int Selected() const { return selected_; }
  // The countdown as drawn now (empty when none is shown).
  std::string CountdownLine(bool* red = nullptr) const;
  // The title: the kind of shop, with its owner's name once the map knows it.
  std::string Title() const;
  void OnProcess() override {
    if (countdown_.length != 0 || !ownerNamed_) Invalidate();
  }

 private:
  void Refill();
  void PlaceLimit();
  void ResizeByGrip(int width, int height);
  ui::VendingData& data_;
  int form_;
  int selected_ = -1;
  int32_t limit_ = 0;
  uint32_t owner_ = 0;
  // False while the title waits for the owner's name (the window draws again).
  bool ownerNamed_ = true;
  int nonRowHeight_ = 0;
  int bottom_ = 21;  // 57 with a countdown
  UIStaticText* limitLabel_ = nullptr;
  ui::vending::ShopCountdown countdown_;
};

// The visitor's picks (vending 44: to buy; buying store 178: to sell).
class UIMerchantItemPurchaseWnd : public UIItemBaseWnd {
 public:
  static constexpr int kOk = 179, kCancel = 180;
  UIMerchantItemPurchaseWnd(ui::VendingData& data, int form) : data_(data), form_(form) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // A click and the Escape key's cancel are both recorded once, by the handler.
  std::vector<uint8_t> GetReplayStateBytes() override;
  int64_t Total() const { return total_; }
  // The list position of the row a left press chose (-1 none).
  int Selected() const { return selected_; }

 private:
  void Refill();
  void TakeHeld();
  void ResizeByGrip(int width, int height);
  void Press(int id);
  void CloseShop();
  ui::VendingData& data_;
  int form_;
  int selected_ = -1;
  uint32_t owner_ = 0, store_ = 0;
  int64_t total_ = 0;
  int nonRowHeight_ = 0;
  UIStaticText* totalLabel_ = nullptr;
};

// The purchase confirmation: what the picks will charge.
class UIMerchantItemPurchaseMSGWnd : public UIFrameWnd {
 public:
  static constexpr int kBuy = 179, kCancel = 180;
  explicit UIMerchantItemPurchaseMSGWnd(ui::VendingData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetPurchase(uint32_t owner, uint32_t store);
  const std::string& TotalLine() const { return totalLine_; }

 private:
  ui::VendingData& data_;
  uint32_t owner_ = 0, store_ = 0;
  std::string totalLine_;
};

void RegisterVendingWindows(WindowRegistry& registry, ui::VendingData* data);
