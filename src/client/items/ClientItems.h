#pragma once
// The player's items in the client: the item handlers' port over the client
// state's inventory, equipment slots, cart, storage and viewed equipment, and
// the running game mode's request times and flags, what the item windows are
// told (the item-obtained notice, the identify and card lists), and the
// item-use visuals on the user.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/items/ItemsPort.h"

class CClientState;
class CGameMode;
class ClientMapHandlers;

// The state half of the adapter: everything it does reaches only the client
// state and, when one runs, the game mode (tests make it over a bare state).
class ClientItemsState : public ItemsPort {
 public:
  explicit ClientItemsState(CClientState& state, std::function<CGameMode*()> game = {})
      : state_(state), game_(std::move(game)) {}

  void RemoveNormalItems() override;
  void RemoveEquipItems() override;
  void ClearInventory() override;
  void SetItem(const ITEM_INSTANCE& item, bool refresh) override;
  void AddInventoryItem(const ITEM_INSTANCE& item, bool refresh) override;
  ITEM_INSTANCE GetInventoryItem(int32_t index) override;
  void RemoveInventoryItemCount(int32_t index, int32_t amount) override;
  void RefreshInfoWindows() override;
  void ClearEquipSlots() override;
  void ClearSpecialEquipSlots() override;
  void SetEquipItem(const ITEM_INSTANCE& item) override;
  void SetSpecialEquipItem(const ITEM_INSTANCE& item) override;
  void OnEquipItem(const ITEM_INSTANCE& item) override;
  void OnUnequipItem(int32_t location, int32_t index) override;
  void UnequipSpecialItem(int32_t location) override;
  ITEM_INSTANCE GetEquipSlotItem(int slot) override;
  ITEM_INSTANCE FindEquippedItem(int32_t index, bool special) override;
  void StoreEquippedItem(const ITEM_INSTANCE& item, bool special) override;
  void SetEquipSlotItem(int slot, const ITEM_INSTANCE& item) override;
  void SetEquipmentShown(int32_t value) override;
  int32_t EquipmentShownValue() override;
  bool PetOut() override;
  void ClearActivePet() override;
  void SetSummonBlocked(int32_t value) override;
  void SetPetAutoFeed(bool on) override;
  void SetHomunculusSelfFeed(bool on) override;
  std::optional<std::string> PartyMemberName(uint32_t accountId) override;
  void SetEquippedAmmo(int32_t index) override;
  void SetActivePetEgg(int32_t index) override;
  int32_t ActivePetEgg() override;
  bool PetAutoFeedOn() override;
  bool IsAutoFeedingPet(int32_t itemId) override;
  void SendPetAutoFeeding(bool on) override;
  void AddCartItem(const ITEM_INSTANCE& item) override;
  void RemoveCartItemCount(int32_t index, int32_t amount) override;
  void ClearCart() override;
  void RefreshCartWindow() override;
  void SetCartCounters(int32_t count, int32_t limit, int32_t weight, int32_t weightLimit) override;
  void AddStorageItem(const ITEM_INSTANCE& item, bool refresh) override;
  void RemoveStorageItemCount(int32_t index, int32_t amount) override;
  void ClearStorage() override;
  void RefreshStorageWindow() override;
  void SetGuildStorageOpen(int32_t value) override;
  void SetGuildStorageBusy() override;
  void ClearGuildStorage() override;
  void SetItemMoveReady() override;
  void ClearViewedEquipment() override;
  void SetViewedEquipItem(const ITEM_INSTANCE& item) override;
  void SetViewedSpecialEquipItem(const ITEM_INSTANCE& item) override;
  void SetViewedCharacter(const ViewedCharacter& v) override;
  void AllowEquipRequest() override;
  void AllowUnequipRequest() override;
  void ClearPendingDrop() override;
  bool EndOpenExchange() override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  // No packet the client reads marks an item locked, so there is no lock mark
  // to clear: the unlock's refreshes and the trade's add flag do the work.
  void UnlockItem(ItemContainer, int32_t) override {}
  // The call setting the server last confirmed (1: calls refused).
  int32_t SummonBlocked() const;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
};

class ClientItems : public ClientItemsState {
 public:
  explicit ClientItems(ClientMapAccess& access);
  // The storage window's title and its list-complete flag.
  void SetStorageTitle(std::string_view name) override;
  void StorageListComplete() override;
  // The list-pick windows' entries (73, 74, 90 by inventory index; 94 by
  // item id), the cart choice (95) and the card the composition list is for.
  void ItemChoiceEntry(int window, std::string_view itemIdText, int32_t index) override;
  void ItemPickEntry(uint32_t itemId) override;
  void CartChoiceList(const std::vector<uint8_t>& styles, uint32_t value) override;
  int32_t CardInsertSource() override;
  void ShowItemDescription(const ITEM_INSTANCE& item, bool make) override;
  // Tells the item-obtained notice (58) what was picked up.
  void NotifyItemObtained(const ITEM_INSTANCE& item, int32_t shown) override;
  // The grade-enchant window shows an attempt's result.
  void ShowGradeEnchantResult(int32_t result) override;
  // An item use: the player actor hears of it (message 20), its visual plays
  // on the user, and what item 607 armed in the game mode ends.
  void PlayerUsedItem() override;
  void PlayItemUseEffect(int32_t itemId, uint32_t accountId) override;
  void ClearArmedItemFlag() override;

 private:
  ClientMapAccess& access_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterItems(ClientMapHandlers& map);
