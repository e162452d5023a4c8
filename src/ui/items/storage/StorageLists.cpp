#include "ui/items/storage/StorageLists.h"

#include <algorithm>

namespace storage_lists {

namespace {

constexpr StoreCategory kCategories[kCategoryCount] = {
    {146, 1465, "소비"},  {147, 1466, "캐시"}, {148, 1467, "방어구"}, {149, 1468, "무기"},
    {150, 3151, "의상"},  {151, 1469, "투사체"}, {152, 1470, "카드"},  {309, 1471, "기타"},
};

}  // namespace

const StoreCategory& Category(int n) { return kCategories[std::clamp(n, 0, kCategoryCount - 1)]; }

int CategoryOfWindow(int windowId) {
  for (int n = 0; n < kCategoryCount; ++n)
    if (kCategories[n].windowId == windowId) return n;
  return -1;
}

int CategoryOf(int32_t type, bool costume) {
  if (costume) return 4;
  switch (type) {
    case 0: case 1: case 2: return 0;
    case 18: return 1;
    case 4: case 11: case 12: case 13: case 14: return 2;
    case 5: case 8: case 9: case 15: return 3;
    case 10: case 16: case 17: case 19: return 5;
    case 6: return 6;
    case 3: case 7: return 7;
    default: return -1;
  }
}

bool RefreshNames(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data) {
  if (list.empty()) return false;
  for (ITEM_INSTANCE& item : list) item.name = data.DisplayName(item);
  return true;
}

void SortByName(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data, bool descending) {
  if (!RefreshNames(list, data)) return;
  // std::string compares its chars as unsigned bytes, a shorter common prefix first.
  std::stable_sort(list.begin(), list.end(),
                   [](const ITEM_INSTANCE& a, const ITEM_INSTANCE& b) { return a.NameLess(b); });
  if (descending) std::reverse(list.begin(), list.end());
}

void ApplySort(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data) {
  if (data.sort == ui::StorageSort::Ascending) SortByName(list, data, false);
  if (data.sort == ui::StorageSort::Descending) SortByName(list, data, true);
}

bool ContainsText(std::string_view name, std::string_view text, bool characters) {
  if (text.empty()) return true;
  if (!characters) return name.find(text) != std::string_view::npos;
  // The texts are in the client's double-byte code page: a lead byte (0x81 to
  // 0xFE) and the byte after it are one character, and no match starts on
  // that second byte (which may look like a letter).
  for (size_t at = 0; at < name.size();) {
    if (name.substr(at, text.size()) == text) return true;
    const unsigned char byte = static_cast<unsigned char>(name[at]);
    at += byte >= 0x81 && byte <= 0xFE && at + 1 < name.size() ? 2 : 1;
  }
  return false;
}

bool FilterByText(std::vector<ITEM_INSTANCE>& list, ui::StorageData& data, std::string_view text, bool characters) {
  if (!RefreshNames(list, data)) return false;
  std::erase_if(list, [&](const ITEM_INSTANCE& item) { return !ContainsText(item.name, text, characters); });
  return true;
}

}  // namespace storage_lists
