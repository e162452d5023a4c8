/*
 * Serves both kinds of player shop, the selling one and the buying store, with a flag telling them
 * apart in the calls they share. Shop contents, inventory and counts are looked up in the facts,
 * while adding, clearing and removing items only writes lines. A test that expects a handler to
 * read back what it added must therefore supply those items as facts. Where an item lookup has a
 * fallback, it is an empty item.
 */
#pragma once
// VendingPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "mode/handlers/vending/VendingPort.h"

// The journal's text of a sale.
inline void AppendJournal(std::string& line, const ShopSale& sale) {
  // The first word follows the shop owner's side: a buying store has bought the item, an ordinary
  // shop has sold it. The item's own text comes next, then for example " count=3 value=500", the
  // log value and the time.
  line += (sale.buyingStore ? "bought " : "sold ") + ItemJournalText(sale.item) +
          " count=" + std::to_string(sale.count) + " value=" + std::to_string(sale.value) +
          " log=" + std::to_string(sale.logValue) + " time=" + std::to_string(sale.time);
}

class RecordingVendingPort : public VendingPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool HoldingObject() override { return Ask<bool>("holding object"); }
  bool ReplayPlaying() override { return Ask<bool>("replay playing"); }
  uint32_t CalendarSeconds() override { return Ask<uint32_t>("calendar seconds"); }
  // Weight and maximum weight are status values 24 and 25, asked under the same "status value" key
  // as RecordingStatusPort::StatusValue. The question keeps that method's int argument and int64_t
  // answer, so both ports ask it in the same form, and the result is then narrowed to 32 bits.
  int32_t Weight() override { return static_cast<int32_t>(Ask<int64_t>("status value", int{24})); }
  int32_t MaxWeight() override { return static_cast<int32_t>(Ask<int64_t>("status value", int{25})); }
  void SetVendingSlots(int32_t slots) override { Record("vending slots", slots); }
  void SetBuyingStoreSlots(int32_t slots) override { Record("buying store slots", slots); }
  void ClearBuyingStoreItems() override { RecordLine("clear buying store items", "buying store picks cleared"); }
  void OpenShopSetup(bool buyingStore) override { Record("open shop setup", journal::Field{"store", buyingStore}); }
  void OpenCellShopSetup(bool buyingStore, const std::vector<int16_t>& indexes) override {
    std::string line = std::string("cell shop setup store=") + (buyingStore ? "1" : "0") + " indexes=";
    // Commas go only between indexes: false with 3 and 5 gives "cell shop setup store=0
    // indexes=3,5". An empty list ends right after the equals sign.
    for (size_t i = 0; i < indexes.size(); ++i) line += (i ? "," : "") + std::to_string(indexes[i]);
    RecordLine("open cell shop setup", line);
  }
  void ResumeCellChoice(bool buyingStore) override {
    Record("resume cell choice", journal::Field{"store", buyingStore});
  }
  void ClearMyShopItems() override { RecordLine("clear my shop", "my shop cleared"); }
  // The price is added as a field beside the item's text, here and in AddOtherShopItem.
  void AddMyShopItem(const ITEM_INSTANCE& item) override {
    Record("my shop item", item, journal::Field{"price", item.price});
  }
  // The count is a fact separate from the items. It does not follow from AddMyShopItem calls or
  // from the MyShopItem facts, so a test has to keep them consistent.
  int32_t MyShopItemCount() override { return Ask<int32_t>("my shop count"); }
  // An index without a fact gives a default item, so a caller can be tested against a missing
  // entry without any setup.
  ITEM_INSTANCE MyShopItem(int32_t index) override { return AskOr<ITEM_INSTANCE>({}, "my shop item", index); }
  ITEM_INSTANCE MyShopItemById(int32_t itemId) override {
    return AskOr<ITEM_INSTANCE>({}, "my shop item by id", itemId);
  }
  // TakeSale and LogSale write the same sale text under different keys, which shows whether a sale
  // was applied, logged or both, and in which order.
  void TakeSale(const ShopSale& sale) override { Record("take sale", sale); }
  void LogSale(const ShopSale& sale) override { Record("log sale", sale); }
  void ShowMyShop(uint32_t ownerId, uint32_t timeValue) override { Record("show my shop", ownerId, timeValue); }
  void ShowMyStore(uint32_t ownerId, uint32_t timeValue, uint32_t limit) override {
    Record("show my store", ownerId, timeValue, journal::Field{"limit", limit});
  }
  void PrintShopList(bool buyingStore) override { Record("print shop list", journal::Field{"store", buyingStore}); }
  void PlaySaleSound() override { RecordLine("sale sound", "sale sound"); }
  void ClearOtherShop() override { RecordLine("clear other shop", "other shop cleared"); }
  void StartShopCountdown(int windowId, uint32_t milliseconds) override {
    Record("shop countdown", windowId, milliseconds);
  }
  void AddOtherShopItem(const ITEM_INSTANCE& item) override {
    Record("other shop item", item, journal::Field{"price", item.price});
  }
  ITEM_INSTANCE RequestedPurchaseItem(int32_t index) override {
    return AskOr<ITEM_INSTANCE>({}, "requested purchase item", index);
  }
  void CollectBuyingStoreSellables() override { RecordLine("collect sellables", "buying store sellables collected"); }
  void SetShopBrowsing() override { RecordLine("shop browsing", "shop browsing on"); }
  void SetOwnShopOpen() override { RecordLine("own shop open", "own shop open"); }
  void HoldForOwnShop() override { RecordLine("hold for own shop", "npc talk on"); }
  // The whole item is part of the question, unlike in RecordingSwapSetPort, which asks by index
  // alone. Without a fact the name is the item's itemIdText.
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    return AskOr<std::string>(item.itemIdText, "display name", item);
  }
  ITEM_INSTANCE InventoryItem(int32_t index) override { return AskOr<ITEM_INSTANCE>({}, "inventory item", index); }
  ITEM_INSTANCE InventoryItemById(int32_t itemId) override {
    return AskOr<ITEM_INSTANCE>({}, "inventory item by id", itemId);
  }
  // Takes an inventory index, not an item id. The count is only written down, so InventoryItem
  // does not reflect the removal by itself.
  void RemoveInventoryCount(int32_t index, int32_t count) override { Record("inventory remove", index, count); }
};
