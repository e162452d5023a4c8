#pragma once
// The NPC trade windows: the buy-or-sell choice (25), the shop list (22) with
// the NPC's goods or the player's sellable items, the purchase list (23) and
// the sell list (24). Items move between the shop list and its partner by
// drag and drop (counts asked through window 15); the partner's button asks
// the game mode to send the purchase (0x00C8) or the sale (0x00C9). Totals are
// summed in 64 bits: a pick whose total would not fit the trade's 32-bit money
// is refused, and a sale entry never grows past the packet's 16-bit count.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/items/UIGoodsListWnd.h"
#include "ui/items/UIItemBaseWnd.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/WindowId.h"

class CClientState;
class LayoutRecord;
class UICheckBox;
class UIEditCtrl;
class UIStaticText;
class WindowRegistry;

namespace ui {

// What the trade windows reach outside the window system: the client state's
// trade lists, inventory and money, the held object and the drag start.
class NpcTradeData : public WindowPort {
 public:
  virtual CClientState& State() = 0;
  virtual HeldItemFacts Held() = 0;
  // Starts a drag of the record with the source kind (3 shop, 4 purchase, 5 sell list).
  virtual void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) = 0;
  // Whether the trade window with another player is open (drops then do nothing).
  virtual bool ExchangeOpen() = 0;
  // A replayed buy/sell choice marks the NPC conversation again.
  virtual void MarkNpcTalk() = 0;
  // The held object as a replay's item event carries it.
  virtual replay_events::HeldObject HeldForReplay() = 0;
};

// The trade lists' operations.
namespace npc_trade {
// The option not to ask counts when items move to and from the sell lists:
// the window manager's saved M_ISDRAGALL, shared by the item windows (on
// without a manager).
bool DontAsk(const UIWindow& window);
void SetDontAsk(const UIWindow& window, bool on);
constexpr int32_t kSameItemLimit = 30000;
constexpr int64_t kMoneyLimit = INT32_MAX;
constexpr int32_t kPacketCountLimit = 0xFFFF;
// Equipment goes into the purchase list one at a time.
bool IsEquipmentType(int32_t type);
// Sum of count x price to pay.
int64_t Total(const std::vector<ITEM_INSTANCE>& list);
// Comma-grouped decimal ("5,000").
std::string Comma(int64_t value);
// What a pick of the purchase window does: the count it adds (0 none) and the
// chat message it raises (0, 119, 1704 then maybe 55).
struct PurchasePick {
  int32_t added = 0;
  std::vector<int> messages;
};
PurchasePick PickPurchase(CClientState& state, const ITEM_INSTANCE& goods, int32_t count, int64_t money);
// Moves the count of the shop list's entry into the sell list; the shop list
// loses only what the sell list took. True when it took it.
bool PickSale(CClientState& state, const ITEM_INSTANCE& record);
// Every sell-list entry still held in at least its count (an empty list is valid).
bool SellListValid(const CClientState& state);
// The cash currency of a service type: its word ("Koin", "Point", or the
// home edition's message 1307) and the one-letter mark of the price column.
// Outside cash mode the money is "Reze", marked "Z". (Partner accounts never
// get a cash-point list: the list's handler refuses them.)
std::string CashWord(int serviceType, const char* homeWord);
std::string CashMark(int serviceType);
// The balloon line of an entry: its name N (with the option count O of an
// identified entry when `optionForms`), the count C with the word U when
// `withCount`, the list price L when it differs and the price to pay P, then
// the currency. optionMessages: the message-table forms with options for
// (equal prices, differing prices).
struct BalloonForms {
  bool withCount = false;
  bool optionForms = true;
  int optionEqual = 0, optionDiffer = 0;
};
std::string BalloonLine(const ITEM_INSTANCE& item, const std::string& name, const std::string& currency,
                        const std::string& countWord, const BalloonForms& forms,
                        const std::function<const char*(int)>& msgText);
// The balloon of the entry under the point (its icon cell) at that cell, in
// the item's name colour.
void ShowEntryBalloon(UIItemBaseWnd& window, int x, int y, const std::string& currency, const BalloonForms& forms);
// The enchant-grade mark of a graded item at (x, y), keyed; nothing for grade 0.
void DrawGradeMark(UIFrameWnd& frame, int x, int y, const ITEM_INSTANCE& item);
// One row of the shop lists at y (0 for the first row): the selection bar,
// the icon with its count, the name cut to `nameRoom` (less beside a cut
// price), the grade mark and the price with its mark right-aligned at width - 18.
void DrawRow(UIFrameWnd& frame, int width, int y, const ITEM_INSTANCE& item, bool selected, int nameRoom,
             const std::string& mark);
// A cash purchase holds at most ten entries.
constexpr int kCashEntryLimit = 10;
// How much free cash the typed text spends: 0..the free balance, and no more
// than the total.
int32_t FreeCashToSpend(const char* typed, int32_t freeBalance, int64_t total);
}  // namespace npc_trade

}  // namespace ui

// The shop list (22): one column of entries with their prices; buy or sell mode.
class UIItemShopWnd : public UIGoodsListWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemShop;
  explicit UIItemShopWnd(ui::NpcTradeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  bool SellMode() const { return sellMode_; }
  bool CashMode() const { return cashMode_; }

 protected:
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  void TakeBack(int from);
  int ListBottom() const { return kShopBottom + cashLines_ + 17; }

  static constexpr int kShopBottom = 29;
  ui::NpcTradeData& data_;
  UIStaticText* title_ = nullptr;
  UICheckBox* dontAsk_ = nullptr;
  bool sellMode_ = false;
  bool cashMode_ = false;
  int cashLines_ = 0;  // 20 in cash mode: the two balance lines
};

// The purchase list (23) and the sell list (24): picked entries, the total
// and the buy or sell and cancel buttons.
class UIItemTradeListWnd : public UIGoodsListWnd {
 public:
  static constexpr int kOk = 179, kCancel = 180;
  UIItemTradeListWnd(ui::NpcTradeData& data, bool selling) : data_(data), selling_(selling) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  int64_t Total() const { return total_; }
  const std::string& TotalText() const { return totalText_; }
  bool CashMode() const { return cashMode_; }
  UIEditCtrl* FreeCashEdit() const { return freeCash_; }
  // The window in a replay: its begin and end records (20700/20701 for the
  // purchase list, 20750/20751 for the sell list); played back, the shop list
  // takes its mode again and both refill.
  std::vector<uint8_t> GetReplayStateBytes() override;
  static constexpr int kFreeCashEnter = 266;

 protected:
  int Id() const { return selling_ ? WindowId::ItemSell : WindowId::ItemPurchase; }
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  void Take();
  void Button(int id);
  // The cash purchase of the buy button: the free cash typed, the balance
  // checks and the confirmation; the trade stays open.
  void BuyWithCash();
  void FreeCashEntered();
  void PlayReplay(intptr_t bytes, intptr_t length);
  void PlaceFreeCash();
  std::string MoneyWord() const;

  ui::NpcTradeData& data_;
  bool selling_;
  bool cashMode_ = false;
  UIEditCtrl* freeCash_ = nullptr;
  int64_t total_ = 0;
  std::string totalText_;
};

class UIItemPurchaseWnd : public UIItemTradeListWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemPurchase;
  explicit UIItemPurchaseWnd(ui::NpcTradeData& data) : UIItemTradeListWnd(data, false) {}
};

class UIItemSellWnd : public UIItemTradeListWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemSell;
  explicit UIItemSellWnd(ui::NpcTradeData& data) : UIItemTradeListWnd(data, true) {}
};

// The buy-or-sell choice (25): buy and sell ask the game mode for the NPC's
// list and hide the dialog; cancel ends the NPC dealings.
class UIChooseSellBuyWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ChooseSellBuy;
  static constexpr int kBuy = 219, kSell = 218, kCancel = 180;
  static constexpr uint16_t kReplayBegin = 20850, kReplayEnd = 20851;
  explicit UIChooseSellBuyWnd(ui::NpcTradeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // A begin and an end block; the end block played back marks the NPC
  // conversation, clears the NPC id and closes the shop windows.
  std::vector<uint8_t> GetReplayStateBytes() override;
  int32_t NpcId() const { return npcId_; }

 private:
  void Restore(const uint8_t* bytes, size_t size);

  ui::NpcTradeData& data_;
  int32_t npcId_ = 0;
};

void RegisterNpcTradeWindows(WindowRegistry& registry, ui::NpcTradeData* data);
