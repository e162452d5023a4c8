#pragma once
// The player's items as the map-server handlers reach them: the inventory,
// the equipment slots (normal and special), the cart and the storage of the
// client state, the viewed equipment of another character, the pet egg whose
// pet is out, the game mode's request flags, and what the item windows are
// told. Item records are written into the journal in one compact form:
// "#index id xcount" and every further field that is not 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mode/router/PortCalls.h"
#include "script/ItemInstance.h"

// The journal's text of an item record.
std::string ItemJournalText(const ITEM_INSTANCE& item);
inline void AppendJournal(std::string& line, const ITEM_INSTANCE& item) { line += ItemJournalText(item); }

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

class ItemsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // ---- the inventory ----
  // Every stackable (not equipment) / every equipment entry leaves the inventory.
  virtual void RemoveNormalItems() { Record("inventory remove normal"); }
  virtual void RemoveEquipItems() { Record("inventory remove equipment"); }
  // Empties the inventory; the item windows refresh.
  virtual void ClearInventory() { Record("inventory clear"); }
  // Replaces the entry of the record's index (a new index is appended).
  virtual void SetItem(const ITEM_INSTANCE& item, bool refresh) { Record("inventory set", item, refresh); }
  // Adds the record's count to the entry of its index, or appends it.
  virtual void AddInventoryItem(const ITEM_INSTANCE& item, bool refresh) { Record("inventory add", item, refresh); }
  virtual ITEM_INSTANCE GetInventoryItem(int32_t index) { return Ask<ITEM_INSTANCE>("inventory item", index); }
  // Takes an amount out of the entry of the index (removed at 0 or below).
  virtual void RemoveInventoryItemCount(int32_t index, int32_t amount) {
    Record("inventory remove count", index, amount);
  }
  // The item windows show the inventory anew.
  virtual void RefreshInfoWindows() { RecordLine("refresh info windows", "info windows refreshed"); }

  // ---- equipment ----
  virtual void ClearEquipSlots() { Record("equipment clear"); }
  virtual void ClearSpecialEquipSlots() { Record("special equipment clear"); }
  virtual void SetEquipItem(const ITEM_INSTANCE& item) { Record("equipment set", item); }
  virtual void SetSpecialEquipItem(const ITEM_INSTANCE& item) { Record("special equipment set", item); }
  // An equip answer: the record (wear state and sprite from the answer) is worn now.
  virtual void OnEquipItem(const ITEM_INSTANCE& item) { Record("equip", item); }
  virtual void OnUnequipItem(int32_t location, int32_t index) { Record("unequip", location, index); }
  virtual void UnequipSpecialItem(int32_t location) { Record("unequip special", location); }
  // The record worn in a slot (0-9; 15 the ammunition's inventory entry).
  virtual ITEM_INSTANCE GetEquipSlotItem(int slot) { return Ask<ITEM_INSTANCE>("equipment slot", slot); }
  virtual void SetEquippedAmmo(int32_t index) { Record("ammunition", index); }
  // The worn record of an inventory index (normal or special equipment), an
  // empty record (index 0) when none; and the changed record stored back in
  // the slot that holds it.
  virtual ITEM_INSTANCE FindEquippedItem(int32_t index, bool special) {
    return Ask<ITEM_INSTANCE>(special ? "special equipped item" : "equipped item", index);
  }
  virtual void StoreEquippedItem(const ITEM_INSTANCE& item, bool special) {
    Record(special ? "special equipment store" : "equipment store", item);
  }
  virtual void SetEquipSlotItem(int slot, const ITEM_INSTANCE& item) { Record("equipment slot set", slot, item); }

  // ---- the pet egg whose pet is out ----
  virtual void SetActivePetEgg(int32_t index) { Record("active pet egg", index); }
  virtual int32_t ActivePetEgg() { return Ask<int32_t>("active pet egg"); }
  virtual bool PetAutoFeedOn() { return Ask<bool>("pet auto feed"); }
  virtual bool IsAutoFeedingPet(int32_t itemId) { return Ask<bool>("auto feeding pet", itemId); }
  // Sends the pet auto-feeding setting (packet 0x02D8).
  virtual void SendPetAutoFeeding(bool on) { Record("send pet auto feeding", on); }
  // The pet's display job is not -1.
  virtual bool PetOut() { return Ask<bool>("pet out"); }
  virtual void ClearActivePet() { Record("clear active pet"); }

  // Clears the lock mark of the item of that index in the list, when it holds one.
  virtual void UnlockItem(ItemContainer list, int32_t index) {
    static const char* const names[] = {"inventory", "cart", "storage", "storage 2"};
    RecordLine("item unlock", std::string(names[static_cast<int>(list) & 3]) + " unlock " + std::to_string(index));
  }

  // ---- the cart ----
  virtual void AddCartItem(const ITEM_INSTANCE& item) { Record("cart add", item); }
  virtual void RemoveCartItemCount(int32_t index, int32_t amount) { Record("cart remove count", index, amount); }
  virtual void ClearCart() { Record("cart clear"); }
  virtual void RefreshCartWindow() { RecordLine("refresh cart window", "cart window refreshed"); }
  // Weights are already in the client's unit (the packet's divided by 10).
  virtual void SetCartCounters(int32_t count, int32_t limit, int32_t weight, int32_t weightLimit) {
    Record("cart counters", count, limit, weight, weightLimit);
  }

  // ---- the storage ----
  virtual void AddStorageItem(const ITEM_INSTANCE& item, bool refresh) { Record("storage add", item, refresh); }
  virtual void RemoveStorageItemCount(int32_t index, int32_t amount) {
    Record("storage remove count", index, amount);
  }
  virtual void ClearStorage() { Record("storage clear"); }
  virtual void RefreshStorageWindow() { RecordLine("refresh storage window", "storage window refreshed"); }
  // The storage window's title (window 33), and its list-complete flag.
  virtual void SetStorageTitle(std::string_view name) { Record("storage title", name); }
  virtual void StorageListComplete() { Record("storage list complete"); }

  // The guild storage: opened with its value, in use by another member, closed.
  virtual void SetGuildStorageOpen(int32_t value) { Record("guild storage open", value); }
  virtual void SetGuildStorageBusy() { Record("guild storage busy"); }
  virtual void ClearGuildStorage() { Record("guild storage cleared"); }

  // ---- what the item windows are told ----
  // The item-obtained notice (window 58) with the record and the amount shown.
  virtual void NotifyItemObtained(const ITEM_INSTANCE& item, int32_t shown) { Record("item obtained", item, shown); }
  // An entry of the identify (73), card-insertion (74) or pet egg (90) window's list.
  virtual void ItemChoiceEntry(int window, std::string_view itemIdText, int32_t index) {
    Record("item choice entry", window, itemIdText, index);
  }
  // An item of the making list (window 94), by id.
  virtual void ItemPickEntry(uint32_t itemId) { Record("item pick entry", itemId); }
  // The cart styles offered (one byte each, style + 1) with the value passed
  // on with the choice: window 95.
  virtual void CartChoiceList(const std::vector<uint8_t>& styles, uint32_t value) {
    Record("cart choice list", int32_t(styles.size()), value);
  }

  // The item description window (12) shows a changed record (made first when asked).
  virtual void ShowItemDescription(const ITEM_INSTANCE& item, bool make) {
    Record("item description", item, make);
  }
  // The grade enchant window (343) shows a result and its effects play.
  virtual void ShowGradeEnchantResult(int32_t result) { Record("grade enchant result", result); }

  // ---- the settings the server confirms ----
  // Whether others may view the player's equipment (the equipment window refreshes).
  virtual void SetEquipmentShown(int32_t value) { Record("equipment shown", value); }
  // The value stored by SetEquipmentShown (also status 673's).
  virtual int32_t EquipmentShownValue() { return Ask<int32_t>("equipment shown value"); }
  virtual void SetSummonBlocked(int32_t value) { Record("summon blocked", value); }
  virtual void SetPetAutoFeed(bool on) { Record("pet auto feed set", on); }
  virtual void SetHomunculusSelfFeed(bool on) { Record("homunculus self feed set", on); }
  // The character name of a party member of the account id (online or not).
  virtual std::optional<std::string> PartyMemberName(uint32_t accountId) {
    return Ask<std::optional<std::string>>("party member", accountId);
  }

  // ---- another character's equipment (window 139) ----
  virtual void ClearViewedEquipment() { Record("viewed equipment clear"); }
  virtual void SetViewedEquipItem(const ITEM_INSTANCE& item) { Record("viewed equipment set", item); }
  virtual void SetViewedSpecialEquipItem(const ITEM_INSTANCE& item) { Record("viewed special equipment set", item); }
  virtual void SetViewedCharacter(const ViewedCharacter& v) {
    std::string line = "viewed character " + journal::Quoted(v.name) + " job=" + std::to_string(v.job) +
                       " head=" + std::to_string(v.head) + " sex=" + std::to_string(v.sex) + " looks=";
    for (int i = 0; i < v.lookCount && i < 7; ++i) line += (i ? "," : "") + std::to_string(v.looks[i]);
    RecordLine("viewed character", line);
  }

  // ---- the game mode's request state ----
  // The answers let the next equip / unequip request go out at once.
  virtual void AllowEquipRequest() { Record("allow equip request"); }
  virtual void AllowUnequipRequest() { Record("allow unequip request"); }
  virtual void ClearPendingDrop() { Record("clear pending drop"); }
  // The exchange-open flag: cleared, with the player's own offer, when it was set; true then.
  virtual bool EndOpenExchange() {
    const bool open = Ask<bool>("exchange open");
    if (open) Record("exchange ended");
    return open;
  }
  // The item windows may send their next quick move.
  virtual void SetItemMoveReady() { Record("item move ready"); }
  // The inventory index of the card being inserted.
  virtual int32_t CardInsertSource() { return Ask<int32_t>("card insert source"); }
  // The player actor hears of an item use (message 20).
  virtual void PlayerUsedItem() { Record("player used item"); }
  // The item-use visual of an item on an actor.
  virtual void PlayItemUseEffect(int32_t itemId, uint32_t accountId) { Record("item use effect", itemId, accountId); }
  // Clears what item 607 arms in the game mode.
  virtual void ClearArmedItemFlag() { Record("item 607 flag cleared"); }
  // The display name of an item (with refine, cards and slots).
  virtual std::string DisplayName(const ITEM_INSTANCE& item) {
    return AskOr<std::string>("item " + item.itemIdText, "display name", item.itemIdText);
  }
};
