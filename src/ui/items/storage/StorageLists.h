#pragma once
// The storage's categories and the name order and text search the storage
// windows share.
#include <cstdint>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/items/storage/StorageWindowPorts.h"

namespace storage_lists {

constexpr int kCategoryCount = 8;

struct StoreCategory {
  int windowId;       // also the id of its check box
  int caption;        // message number of the caption
  const char* stem;   // check box art: stem + "-1" checked, stem + "-2" unchecked
};

const StoreCategory& Category(int n);
// The category index of a window id (146 to 152, 309), or -1.
int CategoryOfWindow(int windowId);
// The category an item belongs to: costume items to 4 whatever their type,
// else by type; -1 for types no category lists (20, for one).
int CategoryOf(int32_t type, bool costume);

// Each entry's name text becomes its display text; false for an empty list.
bool RefreshNames(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data);
// Stable sort by the name texts compared as unsigned bytes (a common prefix
// puts the shorter first); descending is the ascending order reversed.
void SortByName(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data, bool descending);
// Sorts by the shared sort mode (the default keeps the storage order).
void ApplySort(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data);
// Keeps the entries whose name text contains the text; false for an empty
// list. The plain search compares bytes; the character-aware one never starts
// a match on the second byte of a double-byte character.
bool FilterByText(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data, std::string_view text, bool characters);
bool ContainsText(std::string_view name, std::string_view text, bool characters);

}  // namespace storage_lists
