#pragma once
// The cash shop's cart: at most eight goods, each with the number to buy
// (1-100, and no more than a limited good's remaining quantity), the first
// shown of its six visible rows, and the purchase request built from it.
// Totals are 64-bit: eight goods of 100 at a 32-bit price pass 2^31.
#include <cstdint>
#include <vector>

#include "script/ItemInstance.h"

namespace cashshop {

// A message box the cart asks for: the message and its number argument
// (unused by messages without one).
struct CartNotice {
  int message = 0;
  int64_t argument = 0;
  bool operator==(const CartNotice&) const = default;
};

class CashShopCart {
 public:
  static constexpr size_t kMaxEntries = 8;
  static constexpr int32_t kMaxCount = 100;
  static constexpr int kVisibleRows = 6;
  static constexpr int kMsgFull = 3312, kMsgTooMany = 1704, kMsgShortStock = 2524, kMsgNoMore = 3664;

  // Adds delta of the good: a new good comes in with the delta as its count
  // (cut to its remaining stock); a known good's count changes by the delta
  // within 1 and 100. The message boxes to show, in order; changed is set
  // when the entries changed (the total is then reported).
  std::vector<CartNotice> Add(const ITEM_INSTANCE& good, int32_t delta, bool* changed = nullptr);
  // Removes the entry of the item id; false when there is none.
  bool Remove(int32_t itemId);
  void Clear();
  // Scrolls the rows by delta (kept within the entries).
  void Scroll(int delta);

  const std::vector<ITEM_INSTANCE>& Entries() const { return entries_; }
  const ITEM_INSTANCE* Find(int32_t itemId) const;
  int64_t Total() const;
  int Top() const { return top_; }
  // The scroll bar's range: the last top, the rows shown and the entries.
  int MaxTop() const;

 private:
  std::vector<ITEM_INSTANCE> entries_;
  int top_ = 0;
};

// The purchase request (0x0848) for the entries, each with its sale-tab
// code, paying freeCashToUse with free cash. Empty when there is nothing to
// buy or the request would pass 2048 bytes.
std::vector<uint8_t> PurchaseRequest(const std::vector<ITEM_INSTANCE>& entries, int32_t freeCashToUse);

}  // namespace cashshop
