#pragma once
// Vending shops and buying stores in the client: the vending handlers' port
// over the client state's shop lists and the vending record, the running game
// mode's held object, the shop windows (set-up, own shop, log) and the sound.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/vending/VendingPort.h"

class ClientMapHandlers;

class ClientVending : public VendingPort {
 public:
  explicit ClientVending(ClientMapAccess& access) : a_(access) {}

  bool HoldingObject() override;
  bool ReplayPlaying() override;
  uint32_t CalendarSeconds() override;
  int32_t Weight() override;
  int32_t MaxWeight() override;
  void SetVendingSlots(int32_t slots) override;
  void SetBuyingStoreSlots(int32_t slots) override;
  void ClearBuyingStoreItems() override;
  void OpenShopSetup(bool buyingStore) override;
  void ClearMyShopItems() override;
  void AddMyShopItem(const ITEM_INSTANCE& item) override;
  int32_t MyShopItemCount() override;
  ITEM_INSTANCE MyShopItem(int32_t index) override;
  ITEM_INSTANCE MyShopItemById(int32_t itemId) override;
  // The entry loses the count traded and goes at 0 (a buying store's by its item id).
  void TakeSale(const ShopSale& sale) override;
  // The log window of the shop (made hidden the first time) takes the trade.
  void LogSale(const ShopSale& sale) override;
  void OpenCellShopSetup(bool buyingStore, const std::vector<int16_t>& indexes) override;
  void ResumeCellChoice(bool buyingStore) override;
  // The own shop's window of the newer lists, with its withdraw button.
  void ShowMyShop(uint32_t ownerId, uint32_t timeValue) override;
  void ShowMyStore(uint32_t ownerId, uint32_t timeValue, uint32_t limit) override;
  void StartShopCountdown(int windowId, uint32_t milliseconds) override;
  void PrintShopList(bool buyingStore) override;
  void PlaySaleSound() override;
  void ClearOtherShop() override;
  void AddOtherShopItem(const ITEM_INSTANCE& item) override;
  ITEM_INSTANCE RequestedPurchaseItem(int32_t index) override;
  void CollectBuyingStoreSellables() override;
  void SetShopBrowsing() override;
  void SetOwnShopOpen() override;
  void HoldForOwnShop() override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  ITEM_INSTANCE InventoryItem(int32_t index) override;
  ITEM_INSTANCE InventoryItemById(int32_t itemId) override;
  void RemoveInventoryCount(int32_t index, int32_t count) override;

 private:
  void ShowOwn(int windowId, uint32_t ownerId, uint32_t timeValue, const uint32_t* limit);
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterVending(ClientMapHandlers& map);
