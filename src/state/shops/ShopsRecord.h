#pragma once
// Shops, stores and trade: the NPC shop's goods and the player's picks,
// another player's vending or buying store, the player's own shop and its
// setup, the buying store being set up, the cash shop's tabs, the store
// search, and both sides of a trade.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/items/ItemListRecord.h"
#include "state/shops/StoreSearchRecord.h"

constexpr size_t kCashShopTabCount = 11;
constexpr size_t kExchangeSlotCount = 10;

using ExchangeOffer = std::array<ITEM_INSTANCE, kExchangeSlotCount>;

namespace state {

struct ShopsRecord {
  // ports: whom the lists tell of their changes; it must outlive the record.
  explicit ShopsRecord(const StatePorts* ports = nullptr);

  // The goods the NPC sells (a count of -1 is unlimited), or the player's
  // items offered to it.
  ItemListRecord npcShopItems;
  ItemListRecord npcPurchaseItems;   // picked to buy from the NPC; merges by id text
  ItemListRecord npcSellItems;       // picked to sell to the NPC
  ItemListRecord otherShopItems;     // another player's vending or buying store
  ItemListRecord shopSetupItems;     // items for a shop being set up
  ItemListRecord myShopItems;
  ItemListRecord shopPurchaseItems;  // picked to buy from another player's shop
  ItemListRecord buyingStoreItems;
  ItemListRecord shopPurchaseSent;   // copy of shopPurchaseItems taken when the request is sent
  std::array<ItemListRecord, kCashShopTabCount> cashShopTabs;
  std::vector<int32_t> buyingStoreItemIds;  // "BuyingStoreItemList.txt"
  int32_t shopMakeValues[2] = {};
  int32_t itemShopValues[2] = {};

  // The store search.
  std::vector<int32_t> storeSearchResults;
  int32_t storeSearchValues[5] = {};
  int32_t searchedShop[2] = {-1, -1};  // cell of the shop the store search found; -1 none
  // The store search's kind, results and pages as the map server sends them.
  StoreSearchRecord storeSearch;

  // Both sides of a trade: the items offered (a count of 0 marks a free slot) and the money.
  ExchangeOffer myExchangeOffer;
  ExchangeOffer partnerExchangeOffer;
  int32_t myExchangeMoney = 0;
  int32_t partnerExchangeMoney = 0;

  // ---- the shop being set up ----
  // Merge or subtract as every list does; kind 1 and 2 remove the whole entry.
  // With refresh 1 the mirror window of the kind rebuilds (1 the second, 2 the
  // third, any other the first).
  bool AddShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh);
  bool RemoveShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh);
  // The first entry equal to the record in id text, cards, identified, refine,
  // grade and options (never one of five options); false and the empty record otherwise.
  bool FindShopSetupItem(const ITEM_INSTANCE& record, ITEM_INSTANCE* out) const;

  // ---- the buying store being set up ----
  // noMerge: an entry of that index already there refuses the record. With
  // refresh 1 the first shop-make window rebuilds (the second for a new entry
  // under noMerge).
  bool AddBuyingStoreItem(const ITEM_INSTANCE& record, bool noMerge, int refresh);
  // removeAll: the entry goes whatever its count (the second shop-make window
  // rebuilds); otherwise the count is taken out and the first window rebuilds,
  // told the 1-based position of an entry that went.
  bool RemoveBuyingStoreItem(const ITEM_INSTANCE& record, bool removeAll);
  // The count, or both prices, of the entry at that position (nothing outside the list).
  void SetBuyingStoreEntryCount(int n, int32_t value);
  void SetBuyingStoreEntryPrice(int n, int32_t value);

  // ---- the NPC shop ----
  // Sum of count x secondPrice of the picks, held at the int32 limits.
  int32_t PurchaseTotalPrice() const;
  // Sum of count x the weight of the NPC shop's entry that the key finds (a
  // missing entry weighs 0); the weight is the unsigned 16-bit value.
  int64_t PurchaseTotalWeight(ItemKey key) const;
  // The goods and both pick lists emptied.
  void ClearNpcShopLists();

  // ---- another player's shop ----
  // The price of the first entry of the item id, -1 when there is none.
  int32_t OtherShopPrice(int32_t itemId) const;
  // The goods and the picks emptied.
  void ClearOtherShop();
  // shopPurchaseSent becomes a copy of the picks, in order (taken when the
  // purchase or sale request goes out; its failure answers name the items
  // from it).
  void SnapshotShopPurchase();

  // ---- the cash shop ----
  // The tab, or null outside 0-10.
  ItemListRecord* CashShopTab(int tab);
  const ItemListRecord* CashShopTab(int tab) const;
  bool CashShopTabsEmpty() const;
};

}  // namespace state
