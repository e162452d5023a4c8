#pragma once
// The player's items as the map-server handlers reach them: the inventory,
// the equipment slots (normal and special), the cart and the storage of the
// client state, the viewed equipment of another character, the pet egg whose
// pet is out, the game mode's request flags, and what the item windows are
// told.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"

// Which list a container packet names (0x0B08 to 0x0B0B).
enum class ItemContainer : uint8_t { Inventory = 0, Cart = 1, Storage = 2, Storage2 = 3 };

// The header of a viewed-equipment answer: the looks the version carries
// (5 for 0x02D7, 6, or 7 for 0x0B03 and 0x0B37); the others keep their values.
struct ViewedCharacter {
  std::string name;
  int32_t job = 0, head = 0, sex = 0;
  int32_t looks[7] = {};
  int lookCount = 0;
};

class ItemsPort {
 public:
  virtual ~ItemsPort() = default;

  // ---- the inventory ----
  // Every stackable (not equipment) / every equipment entry leaves the inventory.
  virtual void RemoveNormalItems() = 0;
  virtual void RemoveEquipItems() = 0;
  // Empties the inventory; the item windows refresh.
  virtual void ClearInventory() = 0;
  // Replaces the entry of the record's index (a new index is appended).
  virtual void SetItem(const ITEM_INSTANCE& item, bool refresh) = 0;
  // Adds the record's count to the entry of its index, or appends it.
  virtual void AddInventoryItem(const ITEM_INSTANCE& item, bool refresh) = 0;
  virtual ITEM_INSTANCE GetInventoryItem(int32_t index) = 0;
  // Takes an amount out of the entry of the index (removed at 0 or below).
  virtual void RemoveInventoryItemCount(int32_t index, int32_t amount) = 0;
  // The item windows show the inventory anew.
  virtual void RefreshInfoWindows() = 0;

  // ---- equipment ----
  virtual void ClearEquipSlots() = 0;
  virtual void ClearSpecialEquipSlots() = 0;
  virtual void SetEquipItem(const ITEM_INSTANCE& item) = 0;
  virtual void SetSpecialEquipItem(const ITEM_INSTANCE& item) = 0;
  // An equip answer: the record (wear state and sprite from the answer) is worn now.
  virtual void OnEquipItem(const ITEM_INSTANCE& item) = 0;
  virtual void OnUnequipItem(int32_t location, int32_t index) = 0;
  virtual void UnequipSpecialItem(int32_t location) = 0;
  // The record worn in a slot (0-9; 15 the ammunition's inventory entry).
  virtual ITEM_INSTANCE GetEquipSlotItem(int slot) = 0;
  virtual void SetEquippedAmmo(int32_t index) = 0;
  // The worn record of an inventory index (normal or special equipment), an
  // empty record (index 0) when none; and the changed record stored back in
  // the slot that holds it.
  virtual ITEM_INSTANCE FindEquippedItem(int32_t index, bool special) = 0;
  virtual void StoreEquippedItem(const ITEM_INSTANCE& item, bool special) = 0;
  virtual void SetEquipSlotItem(int slot, const ITEM_INSTANCE& item) = 0;

  // ---- the pet egg whose pet is out ----
  virtual void SetActivePetEgg(int32_t index) = 0;
  virtual int32_t ActivePetEgg() = 0;
  virtual bool PetAutoFeedOn() = 0;
  virtual bool IsAutoFeedingPet(int32_t itemId) = 0;
  // Sends the pet auto-feeding setting (packet 0x02D8).
  virtual void SendPetAutoFeeding(bool on) = 0;
  // The pet's display job is not -1.
  virtual bool PetOut() = 0;
  virtual void ClearActivePet() = 0;

  // Clears the lock mark of the item of that index in the list, when it holds one.
  virtual void UnlockItem(ItemContainer list, int32_t index) = 0;

  // ---- the cart ----
  virtual void AddCartItem(const ITEM_INSTANCE& item) = 0;
  virtual void RemoveCartItemCount(int32_t index, int32_t amount) = 0;
  virtual void ClearCart() = 0;
  virtual void RefreshCartWindow() = 0;
  // Weights are already in the client's unit (the packet's divided by 10).
  virtual void SetCartCounters(int32_t count, int32_t limit, int32_t weight, int32_t weightLimit) = 0;

  // ---- the storage ----
  virtual void AddStorageItem(const ITEM_INSTANCE& item, bool refresh) = 0;
  virtual void RemoveStorageItemCount(int32_t index, int32_t amount) = 0;
  virtual void ClearStorage() = 0;
  virtual void RefreshStorageWindow() = 0;
  // The storage window's title (window 33), and its list-complete flag.
  virtual void SetStorageTitle(std::string_view name) = 0;
  virtual void StorageListComplete() = 0;

  // The guild storage: opened with its value, in use by another member, closed.
  virtual void SetGuildStorageOpen(int32_t value) = 0;
  virtual void SetGuildStorageBusy() = 0;
  virtual void ClearGuildStorage() = 0;

  // ---- what the item windows are told ----
  // The item-obtained notice (window 58) with the record and the amount shown.
  virtual void NotifyItemObtained(const ITEM_INSTANCE& item, int32_t shown) = 0;
  // An entry of the identify (73), card-insertion (74) or pet egg (90) window's list.
  virtual void ItemChoiceEntry(int window, std::string_view itemIdText, int32_t index) = 0;
  // An item of the making list (window 94), by id.
  virtual void ItemPickEntry(uint32_t itemId) = 0;
  // The cart styles offered (one byte each, style + 1) with the value passed
  // on with the choice: window 95.
  virtual void CartChoiceList(const std::vector<uint8_t>& styles, uint32_t value) = 0;

  // The item description window (12) shows a changed record (made first when asked).
  virtual void ShowItemDescription(const ITEM_INSTANCE& item, bool make) = 0;
  // The grade enchant window (343) shows a result and its effects play.
  virtual void ShowGradeEnchantResult(int32_t result) = 0;

  // ---- the settings the server confirms ----
  // Whether others may view the player's equipment (the equipment window refreshes).
  virtual void SetEquipmentShown(int32_t value) = 0;
  // The value stored by SetEquipmentShown (also status 673's).
  virtual int32_t EquipmentShownValue() = 0;
  virtual void SetSummonBlocked(int32_t value) = 0;
  virtual void SetPetAutoFeed(bool on) = 0;
  virtual void SetHomunculusSelfFeed(bool on) = 0;
  // The character name of a party member of the account id (online or not).
  virtual std::optional<std::string> PartyMemberName(uint32_t accountId) = 0;

  // ---- another character's equipment (window 139) ----
  virtual void ClearViewedEquipment() = 0;
  virtual void SetViewedEquipItem(const ITEM_INSTANCE& item) = 0;
  virtual void SetViewedSpecialEquipItem(const ITEM_INSTANCE& item) = 0;
  virtual void SetViewedCharacter(const ViewedCharacter& v) = 0;

  // ---- the game mode's request state ----
  // The answers let the next equip / unequip request go out at once.
  virtual void AllowEquipRequest() = 0;
  virtual void AllowUnequipRequest() = 0;
  virtual void ClearPendingDrop() = 0;
  // The exchange-open flag: cleared, with the player's own offer, when it was set; true then.
  virtual bool EndOpenExchange() = 0;
  // The item windows may send their next quick move.
  virtual void SetItemMoveReady() = 0;
  // The inventory index of the card being inserted.
  virtual int32_t CardInsertSource() = 0;
  // The player actor hears of an item use (message 20).
  virtual void PlayerUsedItem() = 0;
  // The item-use visual of an item on an actor.
  virtual void PlayItemUseEffect(int32_t itemId, uint32_t accountId) = 0;
  // Clears what item 607 arms in the game mode.
  virtual void ClearArmedItemFlag() = 0;
  // The display name of an item (with refine, cards and slots).
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
};
