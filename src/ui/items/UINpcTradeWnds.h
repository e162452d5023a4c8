#pragma once
// The NPC trade windows: the buy-or-sell choice (25), the shop list (22) with
// the NPC's goods or the player's sellable items, the purchase list (23) and
// the sell list (24). Items move between the shop list and its partner by
// drag and drop (counts asked through window 15); the partner's button asks
// the game mode to send the purchase (0x00C8) or the sale (0x00C9). Totals are
// summed in 64 bits: a pick whose total would not fit the trade's 32-bit money
// is refused, and a sale entry never grows past the packet's 16-bit count.
#include <cstdint>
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
  virtual bool ExchangeOpen() { return false; }
  // A replayed buy/sell choice marks the NPC conversation again.
  virtual void MarkNpcTalk() {}
  // The option not to ask counts when items move to and from the sell list.
  bool dontAsk = true;
};

// The trade lists' operations.
namespace npc_trade {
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
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  bool SellMode() const { return sellMode_; }

 protected:
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  void TakeBack(int from);

  ui::NpcTradeData& data_;
  UIStaticText* title_ = nullptr;
  UICheckBox* dontAsk_ = nullptr;
  bool sellMode_ = false;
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
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int64_t Total() const { return total_; }
  const std::string& TotalText() const { return totalText_; }

 protected:
  int Id() const { return selling_ ? WindowId::ItemSell : WindowId::ItemPurchase; }
  void Refill() override;
  void StepTo(int width, int height) override;

 private:
  void Take();
  void Button(int id);

  ui::NpcTradeData& data_;
  bool selling_;
  UIStaticText* title_ = nullptr;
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
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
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
