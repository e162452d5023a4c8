#pragma once
// Scans and count arithmetic shared by the item-list operations of the client
// state. Scans run from the front, so the first matching entry wins.
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

#include "state/items/ItemListRecord.h"

class ItemTables;
namespace state {
class StatePorts;
}

namespace state::items {

// A chat line of the item's display name followed by a message's text (the
// equip and unequip notices).
void ItemChatLine(const StatePorts& ports, const ItemTables& kinds, const ITEM_INSTANCE& item, int message,
                  uint32_t colour);

// Counts come from the server: a sum or difference that would leave the 32-bit
// range is held at its limit instead of overflowing.
inline int32_t ClampCount(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
inline int32_t AddCount(int32_t a, int32_t b) { return ClampCount(int64_t(a) + int64_t(b)); }
inline int32_t SubCount(int32_t a, int32_t b) { return ClampCount(int64_t(a) - int64_t(b)); }

// Fixed slot arrays (the trade offers, the mail attachments): a slot is used
// while its count is not 0.
inline bool IsUsedSlot(const ITEM_INSTANCE& slot) { return slot.count != 0; }

template <class Slots>
ITEM_INSTANCE* FirstFreeSlot(Slots& slots) {
  for (ITEM_INSTANCE& slot : slots)
    if (!IsUsedSlot(slot)) return &slot;
  return nullptr;
}

template <class Slots>
ITEM_INSTANCE* UsedSlotWithIndex(Slots& slots, int32_t index) {
  for (ITEM_INSTANCE& slot : slots)
    if (IsUsedSlot(slot) && slot.index == index) return &slot;
  return nullptr;
}

template <class Slots>
int UsedSlotCount(const Slots& slots) {
  int count = 0;
  for (const ITEM_INSTANCE& slot : slots) count += IsUsedSlot(slot) ? 1 : 0;
  return count;
}

template <class List, class Pred>
auto FindIf(List& list, Pred pred) {
  auto it = list.begin();
  for (; it != list.end(); ++it)
    if (pred(*it)) break;
  return it;
}

template <class List>
auto FindByIndex(List& list, int32_t index) {
  return FindIf(list, [index](const ITEM_INSTANCE& item) { return item.index == index; });
}

// The id-text key: byte-exact, length included.
template <class List>
auto FindByIdText(List& list, std::string_view idText) {
  return FindIf(list, [idText](const ITEM_INSTANCE& item) { return item.itemIdText == idText; });
}

// The item-id key: the decimal value of the id text.
template <class List>
auto FindByItemId(List& list, int32_t itemId) {
  return FindIf(list, [itemId](const ITEM_INSTANCE& item) { return item.GetItemId() == itemId; });
}

inline ITEM_INSTANCE EmptyRecord() { return ITEM_INSTANCE(0); }

template <class List, class It>
ITEM_INSTANCE CopyOrEmpty(const List& list, It it) {
  return it == list.end() ? EmptyRecord() : *it;
}

inline ITEM_INSTANCE CopyAt(const ItemList& list, int n) {
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return EmptyRecord();
  auto it = list.begin();
  std::advance(it, n);
  return *it;
}

// Subtracts the record's count and removes the entry at 0 or below.
template <class It>
void SubtractOrRemove(ItemList& list, It found, int32_t amount) {
  if (found == list.end()) return;
  found->count = SubCount(found->count, amount);
  if (found->count <= 0) list.erase(found);
}

}  // namespace state::items
