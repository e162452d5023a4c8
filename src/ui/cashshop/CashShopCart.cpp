/*
 * Keeps the goods chosen in the cash shop with their numbers, and turns them into the purchase
 * request. Add applies the stock and count limits and returns the notices to show, leaving the
 * display to the caller. Add, Remove and Clear also correct the first visible row, so that it
 * stays valid for the entries left. PurchaseRequest works on the finished list alone and changes
 * nothing in the cart.
 */
#include "ui/cashshop/CashShopCart.h"

#include <algorithm>

#include "requests/cashshop/CashShopRequests.h"
#include "state/cashshop/CashShopGoods.h"

namespace cashshop {

namespace {

// The length check counts the fixed part of the request as one more entry. 203 entries give 2040
// bytes and pass, 204 give 2050 and do not.
constexpr size_t kEntryBytes = 10, kMaxRequest = 2048;

// A good's limit: its remaining quantity, 0 for none. A limited good already
// sold out (0 or less) keeps no limit here; the window refuses it before.
int32_t LimitOf(const ITEM_INSTANCE& good) { return std::max(state::cashshop::Remaining(good), 0); }

}  // namespace

// The pointer leads into the entry list, so it must not be used after an Add, Remove or Clear.
const ITEM_INSTANCE* CashShopCart::Find(int32_t itemId) const {
  for (const ITEM_INSTANCE& e : entries_)
    if (e.GetItemId() == itemId) return &e;
  return nullptr;
}

std::vector<CartNotice> CashShopCart::Add(const ITEM_INSTANCE& good, int32_t delta, bool* changed) {
  std::vector<CartNotice> notices;
  if (changed) *changed = false;
  // A caller that has cut its number down to the stock left can arrive with 0. It gets the "no
  // more" notice and the cart stays as it was.
  if (delta == 0) return {{kMsgNoMore, 0}};
  const int32_t id = good.GetItemId();
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [id](const ITEM_INSTANCE& e) { return e.GetItemId() == id; });
  if (it == entries_.end()) {
    if (entries_.size() >= kMaxEntries) return {{kMsgFull, 0}};
    ITEM_INSTANCE entry = good;
    const int32_t limit = LimitOf(good);
    if (limit != 0 && delta > limit) {
      notices.push_back({kMsgShortStock, limit});
      delta = limit;
    }
    // A new good takes the count as given; only a known good's count is
    // held within 1 and 100.
    entry.count = delta;
    entries_.push_back(entry);
    // Moves the view one row towards the new good, which has an effect only once there are more
    // goods than visible rows.
    Scroll(1);
  } else {
    const int32_t limit = LimitOf(*it);
    const int64_t count = it->count;
    // With 5 left, 3 in the cart and 4 more asked for, the delta becomes 2. With 5 already in the
    // cart it becomes 0, and the notice comes back with changed still false.
    if (limit != 0 && count + delta > limit) {
      notices.push_back({kMsgShortStock, limit});
      delta = static_cast<int32_t>(limit - count);
      if (delta == 0) return notices;
    }
    int64_t next = count + delta;
    if (next > kMaxCount) {
      next = kMaxCount;
      notices.push_back({kMsgTooMany, kMaxCount});
    }
    // The lower bound of 1 means that a negative delta never empties an entry; taking a good out
    // needs Remove.
    it->count = static_cast<int32_t>(std::max<int64_t>(next, 1));
    Scroll(0);
  }
  if (changed) *changed = true;
  return notices;
}

bool CashShopCart::Remove(int32_t itemId) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [itemId](const ITEM_INSTANCE& e) { return e.GetItemId() == itemId; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  // A scroll by 0 pulls the first row back into range. Going from seven goods to six turns a top
  // of 1 into 0.
  Scroll(0);
  return true;
}

void CashShopCart::Clear() {
  entries_.clear();
  top_ = 0;
}

int CashShopCart::MaxTop() const { return std::max(static_cast<int>(entries_.size()) - kVisibleRows, 0); }

void CashShopCart::Scroll(int delta) {
  if (entries_.empty()) {
    top_ = 0;
    return;
  }
  const int last = MaxTop();
  if (last == 0) {
    top_ = 0;
    return;
  }
  const int next = top_ + delta;
  if (next < 0) return;
  top_ = std::min(next, last);
}

int64_t CashShopCart::Total() const {
  int64_t total = 0;
  // The price is widened before the multiplication, so the product itself cannot overflow 32 bits.
  for (const ITEM_INSTANCE& e : entries_) total += int64_t{e.price} * e.count;
  return total;
}

std::vector<uint8_t> PurchaseRequest(const std::vector<ITEM_INSTANCE>& entries, int32_t freeCashToUse) {
  const size_t length = (entries.size() + 1) * kEntryBytes;
  if (entries.empty() || length > kMaxRequest) return {};
  std::vector<requests::CashShopBuyLine> lines;
  lines.reserve(entries.size());
  for (const ITEM_INSTANCE& e : entries)
    lines.push_back({static_cast<uint32_t>(e.GetItemId()), static_cast<uint32_t>(e.count),
                     state::cashshop::SaleTab(e)});
  return requests::RequestCashShopBuy(freeCashToUse, lines);
}

}  // namespace cashshop
