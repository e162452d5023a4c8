/*
 * Journals what the handlers do to the inventory, equipment, cart, storage and pet, mostly by
 * handing the raw arguments to Record. Items take their text from ItemJournalText through the
 * AppendJournal overload, which the mail port shares by including this header. Getters put a
 * question to the journal, with the index or slot as its argument where there is one.
 * EndOpenExchange is the one method that both asks and records.
 */
#pragma once
// ItemsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/items/ItemsPort.h"

// The journal's text of an item record, in one compact form: "#index id
// xcount" and every further field that is not 0.
std::string ItemJournalText(const ITEM_INSTANCE& item);
// Gives an ITEM_INSTANCE its form inside a journal line, added to the end of the text already
// there. It is inline so that several source files can include this header without defining it
// twice.
inline void AppendJournal(std::string& line, const ITEM_INSTANCE& item) { line += ItemJournalText(item); }

// Holds no inventory of its own: GetInventoryItem after SetItem asks the journal instead of
// returning the item just set. A test has to state the items its handler reads.
class RecordingItemsPort : public ItemsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void RemoveNormalItems() override { Record("inventory remove normal"); }
  void RemoveEquipItems() override { Record("inventory remove equipment"); }
  void ClearInventory() override { Record("inventory clear"); }
  // The refresh flag is passed on too, so a call that redraws and one that does not are kept
  // apart. The name differs from AddInventoryItem's, which tells replacing from adding.
  void SetItem(const ITEM_INSTANCE& item, bool refresh) override { Record("inventory set", item, refresh); }
  void AddInventoryItem(const ITEM_INSTANCE& item, bool refresh) override { Record("inventory add", item, refresh); }
  ITEM_INSTANCE GetInventoryItem(int32_t index) override { return Ask<ITEM_INSTANCE>("inventory item", index); }
  void RemoveInventoryItemCount(int32_t index, int32_t amount) override {
    // Both numbers go in without labels, so their order, index and then amount, is all that tells
    // them apart. The cart and storage versions keep the same order.
    Record("inventory remove count", index, amount);
  }
  // RecordLine takes the wording of the line as a second text, unlike Record, which is given a
  // name and values.
  void RefreshInfoWindows() override { RecordLine("refresh info windows", "info windows refreshed"); }
  void ClearEquipSlots() override { Record("equipment clear"); }
  void ClearSpecialEquipSlots() override { Record("special equipment clear"); }
  void SetEquipItem(const ITEM_INSTANCE& item) override { Record("equipment set", item); }
  void SetSpecialEquipItem(const ITEM_INSTANCE& item) override { Record("special equipment set", item); }
  void OnEquipItem(const ITEM_INSTANCE& item) override { Record("equip", item); }
  // Location comes before index here, although the other calls that take an index put it first.
  void OnUnequipItem(int32_t location, int32_t index) override { Record("unequip", location, index); }
  void UnequipSpecialItem(int32_t location) override { Record("unequip special", location); }
  ITEM_INSTANCE GetEquipSlotItem(int slot) override { return Ask<ITEM_INSTANCE>("equipment slot", slot); }
  void SetEquippedAmmo(int32_t index) override { Record("ammunition", index); }
  ITEM_INSTANCE FindEquippedItem(int32_t index, bool special) override {
    // The flag picks the question and is not part of its arguments. A test therefore states
    // special and normal equipment as separate facts, each looked up by index alone.
    return Ask<ITEM_INSTANCE>(special ? "special equipped item" : "equipped item", index);
  }
  void StoreEquippedItem(const ITEM_INSTANCE& item, bool special) override {
    // Follows the same split as FindEquippedItem: the flag changes the name of the line and is not
    // recorded as a value.
    Record(special ? "special equipment store" : "equipment store", item);
  }
  void SetEquipSlotItem(int slot, const ITEM_INSTANCE& item) override { Record("equipment slot set", slot, item); }
  void SetActivePetEgg(int32_t index) override { Record("active pet egg", index); }
  int32_t ActivePetEgg() override { return Ask<int32_t>("active pet egg"); }
  bool PetAutoFeedOn() override { return Ask<bool>("pet auto feed"); }
  bool IsAutoFeedingPet(int32_t itemId) override { return Ask<bool>("auto feeding pet", itemId); }
  // Three similar wordings must stay apart: this one is the request sent, "pet auto feed" is the
  // question of PetAutoFeedOn, and "pet auto feed set" is the line of SetPetAutoFeed.
  void SendPetAutoFeeding(bool on) override { Record("send pet auto feeding", on); }
  bool PetOut() override { return Ask<bool>("pet out"); }
  void ClearActivePet() override { Record("clear active pet"); }
  void UnlockItem(ItemContainer list, int32_t index) override {
    // The order has to match the numeric values of ItemContainer, since the value is used as the
    // index.
    static const char* const names[] = {"inventory", "cart", "storage", "storage 2"};
    // The mask keeps the index within the four names: 2 gives "storage", and a value of 5 would
    // wrap round to "cart". A fifth container would need both a new name and a different bound.
    RecordLine("item unlock", std::string(names[static_cast<int>(list) & 3]) + " unlock " + std::to_string(index));
  }
  void AddCartItem(const ITEM_INSTANCE& item) override { Record("cart add", item); }
  void RemoveCartItemCount(int32_t index, int32_t amount) override { Record("cart remove count", index, amount); }
  void ClearCart() override { Record("cart clear"); }
  void RefreshCartWindow() override { RecordLine("refresh cart window", "cart window refreshed"); }
  void SetCartCounters(int32_t count, int32_t limit, int32_t weight, int32_t weightLimit) override {
    // Four bare numbers in the order count, limit, weight, weight limit; reordering them changes
    // the journal text.
    Record("cart counters", count, limit, weight, weightLimit);
  }
  void AddStorageItem(const ITEM_INSTANCE& item, bool refresh) override { Record("storage add", item, refresh); }
  void RemoveStorageItemCount(int32_t index, int32_t amount) override { Record("storage remove count", index, amount); }
  void ClearStorage() override { Record("storage clear"); }
  void RefreshStorageWindow() override { RecordLine("refresh storage window", "storage window refreshed"); }
  void SetStorageTitle(std::string_view name) override { Record("storage title", name); }
  void StorageListComplete() override { Record("storage list complete"); }
  void SetGuildStorageOpen(int32_t value) override { Record("guild storage open", value); }
  void SetGuildStorageBusy() override { Record("guild storage busy"); }
  void ClearGuildStorage() override { Record("guild storage cleared"); }
  void NotifyItemObtained(const ITEM_INSTANCE& item, int32_t shown) override { Record("item obtained", item, shown); }
  void ItemChoiceEntry(int window, std::string_view itemIdText, int32_t index) override {
    Record("item choice entry", window, itemIdText, index);
  }
  void ItemPickEntry(uint32_t itemId) override { Record("item pick entry", itemId); }
  void CartChoiceList(const std::vector<uint8_t>& styles, uint32_t value) override {
    // Records how many styles are offered, not which ones, so lists of equal length look alike.
    // The cast turns size_t into the int32_t used for other counts.
    Record("cart choice list", int32_t(styles.size()), value);
  }
  void ShowItemDescription(const ITEM_INSTANCE& item, bool make) override { Record("item description", item, make); }
  void ShowGradeEnchantResult(int32_t result) override { Record("grade enchant result", result); }
  void SetEquipmentShown(int32_t value) override { Record("equipment shown", value); }
  int32_t EquipmentShownValue() override { return Ask<int32_t>("equipment shown value"); }
  void SetSummonBlocked(int32_t value) override { Record("summon blocked", value); }
  void SetPetAutoFeed(bool on) override { Record("pet auto feed set", on); }
  void SetHomunculusSelfFeed(bool on) override { Record("homunculus self feed set", on); }
  std::optional<std::string> PartyMemberName(uint32_t accountId) override {
    // The optional itself is the type asked for, so "no such member" can be answered as an empty
    // optional, distinct from a member with an empty name.
    return Ask<std::optional<std::string>>("party member", accountId);
  }
  void ClearViewedEquipment() override { Record("viewed equipment clear"); }
  void SetViewedEquipItem(const ITEM_INSTANCE& item) override { Record("viewed equipment set", item); }
  void SetViewedSpecialEquipItem(const ITEM_INSTANCE& item) override { Record("viewed special equipment set", item); }
  void SetViewedCharacter(const ViewedCharacter& v) override {
    std::string line = "viewed character " + journal::Quoted(v.name) + " job=" + std::to_string(v.job) +
                       " head=" + std::to_string(v.head) + " sex=" + std::to_string(v.sex) + " looks=";
    // Stops at seven looks even if lookCount is larger. The comma is put before every look but the
    // first: three looks 1, 2, 3 give "looks=1,2,3", and a count of 0 leaves "looks=" with nothing
    // after it.
    for (int i = 0; i < v.lookCount && i < 7; ++i) line += (i ? "," : "") + std::to_string(v.looks[i]);
    RecordLine("viewed character", line);
  }
  void AllowEquipRequest() override { Record("allow equip request"); }
  void AllowUnequipRequest() override { Record("allow unequip request"); }
  void ClearPendingDrop() override { Record("clear pending drop"); }
  bool EndOpenExchange() override {
    // The answer is kept in a local so that the question is put once and the caller gets the same
    // answer that decided the line. When it is false, no "exchange ended" line is recorded.
    const bool open = Ask<bool>("exchange open");
    if (open) Record("exchange ended");
    return open;
  }
  void SetItemMoveReady() override { Record("item move ready"); }
  int32_t CardInsertSource() override { return Ask<int32_t>("card insert source"); }
  void PlayerUsedItem() override { Record("player used item"); }
  void PlayItemUseEffect(int32_t itemId, uint32_t accountId) override { Record("item use effect", itemId, accountId); }
  void ClearArmedItemFlag() override { Record("item 607 flag cleared"); }
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    // The first argument is the fallback, so a test need not name each item: id text "501" then
    // yields "item 501".
    return AskOr<std::string>("item " + item.itemIdText, "display name", item.itemIdText);
  }
};
