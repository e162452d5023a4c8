#pragma once
// One item list of the client state (the inventory, the cart, the storage and
// the lists of the shops and stores): its entries and the operations all the
// lists share. Where the lists differ, their settings say how: the key that
// finds the entry a record stands for, whether a count of -1 is unlimited,
// which marks the entries carry, and which windows hear of a change.
//
// Scans run from the front, so the first matching entry wins. Lookups hand out
// copies, or the empty record when nothing matches. Counts come from the
// server: sums and differences are held at the 32-bit limits.
#include <cstdint>
#include <list>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"

using ItemList = std::list<ITEM_INSTANCE>;

namespace state {

class StatePorts;
enum class StateWindow;

// How an operation finds the entry a record stands for.
enum class ItemKey : uint8_t {
  Index,          // the inventory index
  IdText,         // the id text, byte for byte (length included)
  ItemId,         // the decimal value of the id text
  IndexOrIdText,  // the index when the record has one (hasIndex), else the id text
};

// Who hears of a change of the list.
enum class ItemListNotice : uint8_t {
  None,
  InfoWindows,  // the window manager's info windows refresh
  Window,       // the list's window rebuilds (settings.window)
};

struct ItemListSettings {
  ItemKey key = ItemKey::Index;  // the key of Add and RemoveCount
  // An entry of count -1 is unlimited: merges and subtractions leave it.
  bool unlimitedCount = false;
  // A merge takes the record's new and tab marks (the inventory's fresh items).
  bool mergeTakesNewMarks = false;
  // The entries carry the source mark of a drag: the entry a subtraction leaves loses it.
  bool sourceMarks = false;
  // Adds are dropped while a replay plays back without the replay's storage flag.
  bool replayGated = false;
  ItemListNotice notice = ItemListNotice::None;
  StateWindow window{};  // for ItemListNotice::Window
};

class ItemListRecord {
 public:
  // ports: whom the notices go to (null: nobody); it must outlive the list.
  explicit ItemListRecord(ItemListSettings settings = {}, const StatePorts* ports = nullptr);
  // The entries are copied; the settings and the ports stay.
  ItemListRecord(const ItemListRecord&) = delete;
  ItemListRecord& operator=(const ItemListRecord& other);


  // ---- the entries ----
  ItemList& Entries() { return entries_; }
  const ItemList& Entries() const { return entries_; }
  ItemList::iterator begin() { return entries_.begin(); }
  ItemList::iterator end() { return entries_.end(); }
  ItemList::const_iterator begin() const { return entries_.begin(); }
  ItemList::const_iterator end() const { return entries_.end(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }

  // ---- lookups ----
  // By inventory index, by position (0-based), and by the given key taken from the record.
  ITEM_INSTANCE Get(int32_t index) const;
  ITEM_INSTANCE At(int n) const;
  ITEM_INSTANCE Find(ItemKey key, const ITEM_INSTANCE& record) const;
  // The first entry of the item id; with identifiedOnly an unidentified one is passed over.
  ITEM_INSTANCE FindById(int32_t itemId, bool identifiedOnly = false) const;
  ITEM_INSTANCE FindByIdText(std::string_view idText) const;
  // The count of the entry (0 when there is none).
  int32_t Amount(int32_t index) const;
  int32_t Amount(ItemKey key, const ITEM_INSTANCE& record) const;
  int32_t AmountByIdText(std::string_view idText) const;
  bool Has(int32_t index) const;
  bool HasId(int32_t itemId) const;
  // The index of the first entry of the item id; 0xFFFF when there is none.
  uint16_t IndexOfId(int32_t itemId) const;
  std::vector<int32_t> IndicesOfId(int32_t itemId, bool identifiedOnly) const;
  // The counts of every entry of the item id, added up.
  int64_t TotalOfId(int32_t itemId) const;
  // Sum of count x secondPrice; the running sum is held within 2^61 so that it never wraps.
  int64_t TotalPrice() const;

  // ---- changes ----
  // Adds the record's count to the entry the key finds (the list's key when
  // none is given), or appends a copy; true when appended. notify: whether
  // the list's notice is given. A replay-gated list drops the record (and
  // answers true) while the replay holds it back.
  bool Add(const ITEM_INSTANCE& record, bool notify = true);
  bool Add(ItemKey key, const ITEM_INSTANCE& record, bool notify = true);
  // Appends a copy without looking for an entry to merge with.
  void Append(const ITEM_INSTANCE& record) { entries_.push_back(record); }
  // Takes the record's count out of the entry the key finds (the list's key
  // when none is given) and removes the entry at 0 or below; the notice is
  // always given. True when an entry was found.
  bool RemoveCount(const ITEM_INSTANCE& record);
  bool RemoveCount(ItemKey key, const ITEM_INSTANCE& record);
  bool RemoveCount(int32_t index, int32_t amount);
  // The same, and the found entry's id text is written into the record: the
  // caller learns which item it was.
  bool TakeCount(ItemKey key, ITEM_INSTANCE& record);
  // Replaces the entry of the record's index; a count of 0 removes it; a new index is appended.
  void Set(const ITEM_INSTANCE& record, bool notify);
  // Removes every entry the predicate picks; the notice is given.
  template <class Pred>
  void RemoveIf(Pred pred) {
    entries_.remove_if(pred);
    Notify();
  }
  // Empties the list (no notice).
  void Clear() { entries_.clear(); }

  // ---- marks ----
  // Sets the source mark of the entry of that index; the info windows refresh.
  void Mark(int32_t index);
  // Clears it; the entry, or null when absent.
  ITEM_INSTANCE* Unmark(int32_t index);
  // Every new mark of 1 back to 0.
  void ClearNewMarks();
  // The entry at that position for changing it; null outside the list.
  ITEM_INSTANCE* EntryAt(int n);

  // The list's notice (position: a 1-based list position for its window, or 0).
  void Notify(intptr_t position = 0) const;
  // Rebuilds another window of the list (nothing without ports).
  void RebuildWindow(StateWindow window, intptr_t position = 0) const;

 private:
  ItemList::iterator Locate(ItemKey key, const ITEM_INSTANCE& record);
  ItemList::const_iterator Locate(ItemKey key, const ITEM_INSTANCE& record) const;
  ItemList::iterator Subtract(ItemList::iterator found, int32_t amount, bool honourUnlimited);

  ItemListSettings settings_;
  const StatePorts* ports_ = nullptr;
  ItemList entries_;
};

}  // namespace state
