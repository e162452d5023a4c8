// One item list of the client state: lookups, merges, subtractions and marks
// under the list's settings.
#include "state/items/ItemListRecord.h"

#include <algorithm>
#include <iterator>

#include "state/StateNotify.h"
#include "state/items/ItemListHelpers.h"

namespace state {

using namespace items;

ItemListRecord::ItemListRecord(ItemListSettings settings, const StatePorts* ports)
    : settings_(settings), ports_(ports) {}

ItemListRecord& ItemListRecord::operator=(const ItemListRecord& other) {
  if (this != &other) entries_ = other.entries_;
  return *this;
}

// The one place where a key is turned into a search; callers compare the result with end() before
// using it.
ItemList::iterator ItemListRecord::Locate(ItemKey key, const ITEM_INSTANCE& record) {
  switch (key) {
    case ItemKey::Index: return FindByIndex(entries_, record.index);
    case ItemKey::IdText: return items::FindByIdText(entries_, record.itemIdText);
    case ItemKey::ItemId: return FindByItemId(entries_, record.GetItemId());
    case ItemKey::IndexOrIdText:
      // The index decides alone when the record has one: if no entry carries it, the id text is
      // not tried.
      return record.hasIndex ? FindByIndex(entries_, record.index) : items::FindByIdText(entries_, record.itemIdText);
  }
  return entries_.end();
}

// Shares the switch above instead of repeating it. The cast changes no entry, because the other
// overload only scans.
ItemList::const_iterator ItemListRecord::Locate(ItemKey key, const ITEM_INSTANCE& record) const {
  return const_cast<ItemListRecord*>(this)->Locate(key, record);
}

// ---- lookups ----

ITEM_INSTANCE ItemListRecord::Get(int32_t index) const { return CopyOrEmpty(entries_, FindByIndex(entries_, index)); }

// n counts entries from the front and is unrelated to the inventory index that Get takes; reaching
// it walks the list.
ITEM_INSTANCE ItemListRecord::At(int n) const { return CopyAt(entries_, n); }

ITEM_INSTANCE ItemListRecord::Find(ItemKey key, const ITEM_INSTANCE& record) const {
  return CopyOrEmpty(entries_, Locate(key, record));
}

ITEM_INSTANCE ItemListRecord::FindById(int32_t itemId, bool identifiedOnly) const {
  auto found = FindIf(entries_, [&](const ITEM_INSTANCE& item) {
    return item.GetItemId() == itemId && (!identifiedOnly || item.identified);
  });
  return CopyOrEmpty(entries_, found);
}

ITEM_INSTANCE ItemListRecord::FindByIdText(std::string_view idText) const {
  return CopyOrEmpty(entries_, items::FindByIdText(entries_, idText));
}

// An unlimited entry answers -1 here, so a caller that compares amounts has to handle that value
// itself.
int32_t ItemListRecord::Amount(int32_t index) const {
  auto found = FindByIndex(entries_, index);
  return found == entries_.end() ? 0 : found->count;
}

int32_t ItemListRecord::Amount(ItemKey key, const ITEM_INSTANCE& record) const {
  auto found = Locate(key, record);
  return found == entries_.end() ? 0 : found->count;
}

int32_t ItemListRecord::AmountByIdText(std::string_view idText) const {
  auto found = items::FindByIdText(entries_, idText);
  return found == entries_.end() ? 0 : found->count;
}

bool ItemListRecord::Has(int32_t index) const { return FindByIndex(entries_, index) != entries_.end(); }

bool ItemListRecord::HasId(int32_t itemId) const { return FindByItemId(entries_, itemId) != entries_.end(); }

uint16_t ItemListRecord::IndexOfId(int32_t itemId) const {
  auto found = FindByItemId(entries_, itemId);
  // The index is narrowed to 16 bits, and 0xFFFF is taken as the answer for no entry.
  return found == entries_.end() ? 0xFFFF : static_cast<uint16_t>(found->index);
}

std::vector<int32_t> ItemListRecord::IndicesOfId(int32_t itemId, bool identifiedOnly) const {
  std::vector<int32_t> indices;
  for (const ITEM_INSTANCE& item : entries_)
    if (item.GetItemId() == itemId && (!identifiedOnly || item.identified)) indices.push_back(item.index);
  return indices;
}

int64_t ItemListRecord::TotalOfId(int32_t itemId) const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : entries_)
    if (item.GetItemId() == itemId) total += item.count;
  return total;
}

int64_t ItemListRecord::TotalPrice() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : entries_) {
    // Widened before multiplying: 30000 pieces at 100000 make 3000000000, which is already more
    // than 32 bits hold.
    total += int64_t(item.count) * item.secondPrice;
    // A product fits in 63 bits; holding the running sum within 2^61 keeps the
    // next addition from overflowing.
    total = std::clamp<int64_t>(total, -(int64_t(1) << 61), int64_t(1) << 61);
  }
  return total;
}

// ---- changes ----

bool ItemListRecord::Add(const ITEM_INSTANCE& record, bool notify) { return Add(settings_.key, record, notify); }

bool ItemListRecord::Add(ItemKey key, const ITEM_INSTANCE& record, bool notify) {
  // Leaves before the search, so a held-back record is neither merged nor announced; the true it
  // returns does not mean that an entry was appended.
  if (settings_.replayGated && ports_ && ports_->Replay().IsPlayingBack() && !ports_->Replay().StorageFlag())
    return true;
  auto found = Locate(key, record);
  bool appended = found == entries_.end();
  if (appended) {
    entries_.push_back(record);
  } else {
    // With unlimitedCount an entry at -1 stays at -1; in a list without that setting -1 is an
    // ordinary number, and adding 5 gives 4. Apart from the count and the marks below, the entry
    // keeps its own fields and not the record's.
    if (!settings_.unlimitedCount || found->count != -1) found->count = AddCount(found->count, record.count);
    if (settings_.mergeTakesNewMarks) {
      found->newFlag = record.newFlag;
      found->tabFlag = record.tabFlag;
    }
  }
  if (notify) Notify();
  return appended;
}

// Returns the entry that still has the index afterwards, or end(). Taking 3 from 5 leaves an entry
// of 2; taking 5 or more removes it.
ItemList::iterator ItemListRecord::Subtract(ItemList::iterator found, int32_t amount, bool honourUnlimited) {
  if (found == entries_.end()) return found;
  // Saved first, because SubtractOrRemove may erase the entry and leave the iterator dangling; the
  // entry is then searched for again by this index.
  int32_t index = found->index;
  if (!(honourUnlimited && settings_.unlimitedCount && found->count == -1)) SubtractOrRemove(entries_, found, amount);
  auto left = FindByIndex(entries_, index);
  if (settings_.sourceMarks && left != entries_.end()) left->sourceFlag = 0;
  return left;
}

bool ItemListRecord::RemoveCount(const ITEM_INSTANCE& record) { return RemoveCount(settings_.key, record); }

bool ItemListRecord::RemoveCount(ItemKey key, const ITEM_INSTANCE& record) {
  auto found = Locate(key, record);
  // Has to be read before Subtract, which can erase the entry that found refers to.
  bool wasFound = found != entries_.end();
  Subtract(found, record.count, true);
  Notify();
  return wasFound;
}

bool ItemListRecord::RemoveCount(int32_t index, int32_t amount) {
  auto found = FindByIndex(entries_, index);
  bool wasFound = found != entries_.end();
  Subtract(found, amount, true);
  Notify();
  return wasFound;
}

bool ItemListRecord::TakeCount(ItemKey key, ITEM_INSTANCE& record) {
  auto found = Locate(key, record);
  if (found == entries_.end()) return false;
  // Copied before the subtraction, since the entry may be gone after it. A record that matches
  // nothing is left unchanged and, unlike in RemoveCount, no notice is given.
  record.itemIdText = found->itemIdText;
  Subtract(found, record.count, true);
  Notify();
  return true;
}

// Goes by the index whatever key the settings name, and overwrites the whole entry, marks
// included, where Add only merges. The count of 0 is looked at only for an index already in the
// list; a new one is appended even with 0.
void ItemListRecord::Set(const ITEM_INSTANCE& record, bool notify) {
  auto found = FindByIndex(entries_, record.index);
  if (found == entries_.end())
    entries_.push_back(record);
  else if (record.count == 0)
    entries_.erase(found);
  else
    *found = record;
  if (notify) Notify();
}

// ---- marks ----

void ItemListRecord::Mark(int32_t index) {
  auto found = FindByIndex(entries_, index);
  if (found != entries_.end()) found->sourceFlag = 1;
  // Sent straight to the info windows, whatever notice the settings choose, and also when no entry
  // had the index.
  if (ports_) ports_->Windows().SendRefreshToInfoWnds();
}

// Gives no notice, so a caller that wants the windows to follow has to refresh them. The pointer
// refers to the list's own entry and holds until that entry is removed.
ITEM_INSTANCE* ItemListRecord::Unmark(int32_t index) {
  auto found = FindByIndex(entries_, index);
  if (found == entries_.end()) return nullptr;
  found->sourceFlag = 0;
  return &*found;
}

// Only the value 1 is reset; an entry whose newFlag holds another value keeps it.
void ItemListRecord::ClearNewMarks() {
  for (ITEM_INSTANCE& item : entries_)
    if (item.newFlag == 1) item.newFlag = 0;
}

// The range is checked first because std::next must not step past the end; for 3 entries the valid
// positions are 0 to 2.
ITEM_INSTANCE* ItemListRecord::EntryAt(int n) {
  if (n < 0 || static_cast<size_t>(n) >= entries_.size()) return nullptr;
  return &*std::next(entries_.begin(), n);
}

// The position matters only for the Window notice; the info windows refresh without it.
void ItemListRecord::Notify(intptr_t position) const {
  if (!ports_) return;
  switch (settings_.notice) {
    case ItemListNotice::None: break;
    case ItemListNotice::InfoWindows: ports_->Windows().SendRefreshToInfoWnds(); break;
    case ItemListNotice::Window: RebuildWindow(settings_.window, position); break;
  }
}

// Ignores the notice setting, so even a list with ItemListNotice::None can have a window rebuilt
// through this call.
void ItemListRecord::RebuildWindow(StateWindow window, intptr_t position) const {
  if (ports_) ports_->Windows().SendToWindow(window, WindowMsg::Rebuild, position);
}

}  // namespace state
