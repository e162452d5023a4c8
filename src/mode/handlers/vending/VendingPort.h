#pragma once
// Vending shops and buying stores as the map-server handlers reach them: the
// player's own shop (its goods, slot limits and sales), another player's shop
// being browsed and the picks bought from it, and the facts the answers need
// (the held object, the weight, the calendar clock).
#include <cstdint>
#include <string>
#include <vector>

#include "mode/handlers/items/ItemsPort.h"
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

class VendingPort {
 public:
  virtual ~VendingPort() = default;

  // The mouse holds an item or a skill (the game mode's held-object kind is not 0).
  virtual bool HoldingObject() = 0;
  // Whether a replay is being played back.
  virtual bool ReplayPlaying() = 0;
  // The calendar time in seconds (a sale of the older packets has none of its own).
  virtual uint32_t CalendarSeconds() = 0;
  // The player's weight and its limit (status values 24 and 25).
  virtual int32_t Weight() = 0;
  virtual int32_t MaxWeight() = 0;

  // ---- the own shop being set up ----
  virtual void SetVendingSlots(int32_t slots) = 0;
  virtual void SetBuyingStoreSlots(int32_t slots) = 0;
  virtual void ClearBuyingStoreItems() = 0;
  // The set-up window (41, or 174 for a buying store) opens and starts its set-up.
  virtual void OpenShopSetup(bool buyingStore) = 0;

  // The cell path: the set-up window (41, or 174 for a buying store) opens
  // for a shop the player places on a chosen cell; a vending shop offers the
  // inventory entries of the indexes (an index without an entry left out).
  virtual void OpenCellShopSetup(bool buyingStore, const std::vector<int16_t>& indexes) = 0;
  // The set-up window takes the cell choice up again: its windows come back
  // and the chosen cell is forgotten.
  virtual void ResumeCellChoice(bool buyingStore) = 0;

  // ---- the own shop open ----
  virtual void ClearMyShopItems() = 0;
  virtual void AddMyShopItem(const ITEM_INSTANCE& item) = 0;
  virtual int32_t MyShopItemCount() = 0;
  // The own shop's entry of the index (vending) or of the item id (buying
  // store); an empty record when there is none.
  virtual ITEM_INSTANCE MyShopItem(int32_t index) = 0;
  virtual ITEM_INSTANCE MyShopItemById(int32_t itemId) = 0;
  // The sale leaves the list: the entry loses the count and goes at 0 or below.
  virtual void TakeSale(const ShopSale& sale) = 0;
  // The log window (257, or 258 for a buying store) is made and shows the sale.
  virtual void LogSale(const ShopSale& sale) = 0;
  // The own-shop window (45 or 176) shows the goods a list gave, counting down
  // from the time value (0x0A8D only).
  virtual void ShowMyShop(uint32_t ownerId, uint32_t timeValue) = 0;
  // The own buying store's window (176) of a store on a chosen cell, with the
  // store's limit (0x0A91 only).
  virtual void ShowMyStore(uint32_t ownerId, uint32_t timeValue, uint32_t limit) = 0;
  // The set-up window (41 or 174, made when it is not open) writes the shop's
  // list into the chat as the shop opens; the buy list is left out while a
  // message box is up.
  virtual void PrintShopList(bool buyingStore) = 0;
  // "effect\ef_steal.wav" when the sound-effects option is on.
  virtual void PlaySaleSound() = 0;

  // ---- another player's shop ----
  virtual void ClearOtherShop() = 0;
  // The customer window (43 or 177) counts the shop's remaining time down.
  virtual void StartShopCountdown(int windowId, uint32_t milliseconds) = 0;
  // Adds to an entry of the same index already listed.
  virtual void AddOtherShopItem(const ITEM_INSTANCE& item) = 0;
  // The picks of the last purchase request; an empty record (index 0) when it lacked the index.
  virtual ITEM_INSTANCE RequestedPurchaseItem(int32_t index) = 0;
  // The buying store's sell window (179) gathers what the inventory could sell it.
  virtual void CollectBuyingStoreSellables() = 0;
  virtual void SetShopBrowsing() = 0;
  virtual void SetOwnShopOpen() = 0;
  // The game mode's NPC-talk flag is set: while the own vending shop is open
  // the world takes no clicks (the vendor stays on its cell) and nothing is
  // dropped on the ground.
  virtual void HoldForOwnShop() = 0;

  // ---- names and the inventory ----
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  virtual ITEM_INSTANCE InventoryItem(int32_t index) = 0;
  virtual ITEM_INSTANCE InventoryItemById(int32_t itemId) = 0;
  virtual void RemoveInventoryCount(int32_t index, int32_t count) = 0;
};
