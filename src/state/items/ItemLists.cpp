// The item operations of the client state that span the player's items and
// the shops' lists, and the trade offers.
#include "state/ClientState.h"
#include "state/items/ItemListHelpers.h"

using namespace state::items;

namespace {

// A new NPC-shop record from the compact entry: refine and damage 0 and the id
// text rewritten from its own decimal value (a leading 0 digit is dropped).
void NormaliseShopRecord(ITEM_INSTANCE& record) {
  record.refine = 0;
  record.damaged = 0;
  record.SetItemId(record.GetItemId());
}

}  // namespace

void CClientState::AddNpcShopItem(const SIMPLE_ITEM_ENTRY& entry, bool sell) {
  ItemList& goods = shops_.npcShopItems.Entries();
  if (sell) {
    auto held = FindByIndex(items_.inventory.Entries(), entry.index);
    if (held == items_.inventory.end()) return;
    ITEM_INSTANCE record = *held;
    record.AssignFromSimpleItem(entry);
    record.SetItemId(record.GetItemId());
    goods.push_back(record);
    return;
  }
  ITEM_INSTANCE record;
  record.AssignFromSimpleItem(entry);
  NormaliseShopRecord(record);
  record.location = entry.location;
  record.lookId = entry.lookId;
  goods.push_back(record);
}

void CClientState::AddNpcShopItemWithCount(const SIMPLE_ITEM_ENTRY& entry, int32_t count, int16_t weight) {
  ITEM_INSTANCE record;
  record.AssignFromSimpleItem(entry);
  record.count = count;
  record.weight = weight;
  NormaliseShopRecord(record);
  shops_.npcShopItems.Append(record);
}

void CClientState::AddSellItem(const ITEM_INSTANCE& record) {
  ItemList& inventory = items_.inventory.Entries();
  ItemList& picks = shops_.npcSellItems.Entries();
  auto held = FindByIndex(inventory, record.index);
  if (held == inventory.end()) return;
  auto picked = FindByIndex(picks, record.index);
  if (picked != picks.end()) {
    int64_t total = int64_t(picked->count) + record.count;
    if (held->count >= total) picked->count = static_cast<int32_t>(total);
    return;
  }
  if (held->count >= record.count) picks.push_back(record);
}

// ---- trade offers ----

void CClientState::ClearMyExchangeOffer() {
  Shops().myExchangeMoney = 0;
  for (ITEM_INSTANCE& slot : Shops().myExchangeOffer) slot.count = 0;
}

void CClientState::ClearPartnerExchangeOffer() {
  Shops().partnerExchangeMoney = 0;
  for (ITEM_INSTANCE& slot : Shops().partnerExchangeOffer) slot.count = 0;
}

ITEM_INSTANCE CClientState::GetMyExchangeItem(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= Shops().myExchangeOffer.size()) return EmptyRecord();
  return Shops().myExchangeOffer[slot];
}

ITEM_INSTANCE CClientState::GetPartnerExchangeItem(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= Shops().partnerExchangeOffer.size()) return EmptyRecord();
  return Shops().partnerExchangeOffer[slot];
}
