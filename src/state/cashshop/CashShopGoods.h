#pragma once
// The goods of the cash shop as item records: the shop keeps its own data in
// fields of ITEM_INSTANCE that it does not otherwise use, named here so that
// every reader agrees on them. The validity word is the index (-1 for a good),
// the price sits in both price fields, a limited good keeps its total
// quantity in the count, and the extra words hold the remaining quantity, the
// sale start and end (seconds) and the sale-tab code sent back on purchase.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"

namespace state {

struct ShopsRecord;

namespace cashshop {

inline constexpr int kTabCount = 11;
inline constexpr int kLimitedTab = 9;
inline constexpr int kSearchTab = 10;
// Tab 8's goods carry this sale-tab code; limited goods carry 8.
inline constexpr uint16_t kSpecialTabCode = 0xFFFF;

inline int32_t Remaining(const ITEM_INSTANCE& g) { return g.extra[0]; }
inline int32_t SaleStart(const ITEM_INSTANCE& g) { return g.extra[1]; }
inline int32_t SaleEnd(const ITEM_INSTANCE& g) { return g.extra[2]; }
inline uint16_t SaleTab(const ITEM_INSTANCE& g) { return static_cast<uint16_t>(g.extra[3]); }
inline bool Valid(const ITEM_INSTANCE& g) { return g.index != 0; }

// The sale-tab code the goods list of a tab gives its goods.
uint16_t SaleTabCode(int tab);

// A good of a tab list (0x08CA); name is its display name.
ITEM_INSTANCE MakeGood(uint32_t itemId, uint32_t price, int tab, std::string_view name);
// A good of the limited-sale list (0x0B4D).
ITEM_INSTANCE MakeLimitedGood(uint32_t itemId, uint32_t total, uint32_t remaining, uint32_t price,
                              uint32_t saleStart, uint32_t saleEnd, std::string_view name);

// The valid goods of a tab in list order (none outside 0-10).
std::vector<ITEM_INSTANCE> TabGoods(const ShopsRecord& shops, int tab);

// Fills tab 10 with the goods of tabs 0-7 (0 to tabs - 1) whose name holds
// text (byte-wise, case-sensitive), each item id once; the number of goods found.
size_t Search(ShopsRecord& shops, std::string_view text, int tabs = 8);

}  // namespace cashshop
}  // namespace state
