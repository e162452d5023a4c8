#pragma once
// The para shop's lists: goods with a stock (-1 without limit) and a unit
// weight, and the picks of the purchase window. A goods entry of the newer
// list is keyed by its inventory index (hasIndex 1) and stays apart from
// another entry of the same item id; an older list's entry is keyed by its
// item-id text. Money, totals and weights are summed in 64 bits.
#include <cstdint>
#include <vector>

#include "script/ItemInstance.h"
#include "state/items/ItemListRecord.h"

namespace state {
struct ShopsRecord;
}

namespace ui::para_shop {

constexpr int32_t kSameItemLimit = 30000;
// Chat messages of a pick.
constexpr int kMsgOneEquipment = 119, kMsgSameItemLimit = 1704, kMsgOverStock = 2531, kMsgNoMoney = 55,
              kMsgTooHeavy = 2536;

// The player's means when a pick is made.
struct Means {
  int64_t money = 0;
  int64_t weight = 0;
  int64_t maxWeight = 0;
};

struct Pick {
  int32_t added = 0;          // the count that went into the purchase list (0 none)
  std::vector<int> messages;  // chat messages, in order
};

bool IsEquipmentType(int32_t type);
// The entry of a list under the record's key (its index when hasIndex is 1,
// else its item-id text); null when there is none.
ITEM_INSTANCE* FindKeyed(state::ItemListRecord& list, const ITEM_INSTANCE& record);
const ITEM_INSTANCE* FindKeyed(const state::ItemListRecord& list, const ITEM_INSTANCE& record);
// Sum of count x price to pay.
int64_t Total(const state::ItemListRecord& list);
// Sum over the picks of count x the unit weight of their goods entry.
int64_t PickedWeight(const state::ShopsRecord& shops);

// A goods entry (as held, with its key) put into the purchase list: held is
// the count the player asked for, requested the count entered in the count
// window (0 for a direct drop, which is not compared with the stock).
Pick AddPick(state::ShopsRecord& shops, const ITEM_INSTANCE& goods, int32_t held, int32_t requested,
             const Means& means);
// A pick (its key and the count taken back) returned to the goods.
void TakeBack(state::ShopsRecord& shops, const ITEM_INSTANCE& pick, int32_t count);

// The height the result window is given for a number of entries: one row
// per entry from the third on.
int ResultHeight(int entries);

}  // namespace ui::para_shop
