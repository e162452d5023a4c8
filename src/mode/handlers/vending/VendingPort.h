#pragma once
// Vending shops and buying stores as the map-server handlers reach them: the
// player's own shop (its goods, slot limits and sales), another player's shop
// being browsed and the picks bought from it, and the facts the answers need
// (the held object, the weight, the calendar clock).
#include <cstdint>
#include <string>
#include <vector>

#include "mode/handlers/items/ItemsPort.h"
#include "mode/router/PortCalls.h"
#include "script/ItemInstance.h"

// One sale of the own vending shop, or one purchase of the own buying store:
// the shop's entry (an empty record when the shop lacks it) with the count
// traded, and what the sale brought.
struct ShopSale {
  ITEM_INSTANCE item;
  int32_t count = 0;
  int64_t value = 0;      // the sale's price or value
  uint32_t logValue = 0;  // the server's running value of the log
  uint32_t time = 0;      // calendar seconds
  bool buyingStore = false;
};

inline void AppendJournal(std::string& line, const ShopSale& sale) {
  line += (sale.buyingStore ? "bought " : "sold ") + ItemJournalText(sale.item) + " count=" +
          std::to_string(sale.count) + " value=" + std::to_string(sale.value) +
          " log=" + std::to_string(sale.logValue) + " time=" + std::to_string(sale.time);
}

class VendingPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // The mouse holds an item or a skill (the game mode's held-object kind is not 0).
  virtual bool HoldingObject() { return Ask<bool>("holding object"); }
  // The calendar time in seconds (a sale of the older packets has none of its own).
  virtual uint32_t CalendarSeconds() { return Ask<uint32_t>("calendar seconds"); }
  // The player's weight and its limit (status values 24 and 25).
  virtual int32_t Weight() { return static_cast<int32_t>(Ask<int64_t>("status value", int{24})); }
  virtual int32_t MaxWeight() { return static_cast<int32_t>(Ask<int64_t>("status value", int{25})); }

  // ---- the own shop being set up ----
  virtual void SetVendingSlots(int32_t slots) { Record("vending slots", slots); }
  virtual void SetBuyingStoreSlots(int32_t slots) { Record("buying store slots", slots); }
  virtual void ClearBuyingStoreItems() { RecordLine("clear buying store items", "buying store picks cleared"); }
  // The set-up window (41, or 174 for a buying store) opens and starts its set-up.
  virtual void OpenShopSetup(bool buyingStore) { Record("open shop setup", journal::Field{"store", buyingStore}); }

  // The cell path: the set-up window (41, or 174 for a buying store) opens
  // for a shop the player places on a chosen cell; a vending shop offers the
  // inventory entries of the indexes (an index without an entry left out).
  virtual void OpenCellShopSetup(bool buyingStore, const std::vector<int16_t>& indexes) {
    std::string line = std::string("cell shop setup store=") + (buyingStore ? "1" : "0") + " indexes=";
    for (size_t i = 0; i < indexes.size(); ++i) line += (i ? "," : "") + std::to_string(indexes[i]);
    RecordLine("open cell shop setup", line);
  }
  // The set-up window takes the cell choice up again: its windows come back
  // and the chosen cell is forgotten.
  virtual void ResumeCellChoice(bool buyingStore) {
    Record("resume cell choice", journal::Field{"store", buyingStore});
  }

  // ---- the own shop open ----
  virtual void ClearMyShopItems() { RecordLine("clear my shop", "my shop cleared"); }
  virtual void AddMyShopItem(const ITEM_INSTANCE& item) {
    Record("my shop item", item, journal::Field{"price", item.price});
  }
  virtual int32_t MyShopItemCount() { return Ask<int32_t>("my shop count"); }
  // The own shop's entry of the index (vending) or of the item id (buying
  // store); an empty record when there is none.
  virtual ITEM_INSTANCE MyShopItem(int32_t index) { return AskOr<ITEM_INSTANCE>({}, "my shop item", index); }
  virtual ITEM_INSTANCE MyShopItemById(int32_t itemId) {
    return AskOr<ITEM_INSTANCE>({}, "my shop item by id", itemId);
  }
  // The sale leaves the list: the entry loses the count and goes at 0 or below.
  virtual void TakeSale(const ShopSale& sale) { Record("take sale", sale); }
  // The log window (257, or 258 for a buying store) is made and shows the sale.
  virtual void LogSale(const ShopSale& sale) { Record("log sale", sale); }
  // The own-shop window (45 or 176) shows the goods a list gave, counting down
  // from the time value (0x0A8D only).
  virtual void ShowMyShop(uint32_t ownerId, uint32_t timeValue) { Record("show my shop", ownerId, timeValue); }
  // The own buying store's window (176) of a store on a chosen cell, with the
  // store's limit (0x0A91 only).
  virtual void ShowMyStore(uint32_t ownerId, uint32_t timeValue, uint32_t limit) {
    Record("show my store", ownerId, timeValue, journal::Field{"limit", limit});
  }
  // The set-up window writes the shop's list into the chat as the shop opens.
  virtual void PrintShopList(bool buyingStore) { Record("print shop list", journal::Field{"store", buyingStore}); }
  // "effect\ef_steal.wav" when the sound-effects option is on.
  virtual void PlaySaleSound() { RecordLine("sale sound", "sale sound"); }

  // ---- another player's shop ----
  virtual void ClearOtherShop() { RecordLine("clear other shop", "other shop cleared"); }
  // The customer window (43 or 177) counts the shop's remaining time down.
  virtual void StartShopCountdown(int windowId, uint32_t milliseconds) {
    Record("shop countdown", windowId, milliseconds);
  }
  // Adds to an entry of the same index already listed.
  virtual void AddOtherShopItem(const ITEM_INSTANCE& item) {
    Record("other shop item", item, journal::Field{"price", item.price});
  }
  // The picks of the last purchase request; an empty record (index 0) when it lacked the index.
  virtual ITEM_INSTANCE RequestedPurchaseItem(int32_t index) {
    return AskOr<ITEM_INSTANCE>({}, "requested purchase item", index);
  }
  // The buying store's sell window (179) gathers what the inventory could sell it.
  virtual void CollectBuyingStoreSellables() { RecordLine("collect sellables", "buying store sellables collected"); }
  virtual void SetShopBrowsing() { RecordLine("shop browsing", "shop browsing on"); }
  virtual void SetOwnShopOpen() { RecordLine("own shop open", "own shop open"); }

  // ---- names and the inventory ----
  virtual std::string DisplayName(const ITEM_INSTANCE& item) {
    return AskOr<std::string>(item.itemIdText, "display name", item);
  }
  virtual ITEM_INSTANCE InventoryItem(int32_t index) { return AskOr<ITEM_INSTANCE>({}, "inventory item", index); }
  virtual ITEM_INSTANCE InventoryItemById(int32_t itemId) {
    return AskOr<ITEM_INSTANCE>({}, "inventory item by id", itemId);
  }
  virtual void RemoveInventoryCount(int32_t index, int32_t count) { Record("inventory remove", index, count); }
};
