#include "client/items/ClientItemWindows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/items/UIItemWnd.h"
#include "ui/text/ItemNames.h"

std::vector<ITEM_INSTANCE> ClientInventoryData::Inventory() {
  const ItemList& list = state_.Items().inventory.Entries();
  return {list.begin(), list.end()};
}

int32_t ClientInventoryData::CarriedCount() {
  int32_t count = int32_t(state_.Items().inventory.Entries().size());
  for (const ITEM_INSTANCE& worn : state_.Items().equipSlots)
    if (worn.index != 0) ++count;
  for (const ITEM_INSTANCE& worn : state_.Items().specialEquipSlots)
    if (worn.index != 0) ++count;
  return count;
}

void ClientInventoryData::BeginDrag(const ITEM_INSTANCE& item) {
  if (CGameMode* game = game_ ? game_() : nullptr) {
    const ITEM_INSTANCE current = state_.Items().inventory.Get(item.index);
    game->BeginDragItem(1, current.index != 0 ? current : item, current.index != 0 ? current.count : item.count, -1);
  }
}

void ClientInventoryData::NotServed(const char* what) {
  if (std::find(said_.begin(), said_.end(), what) != said_.end()) return;
  said_.emplace_back(what);
  std::fprintf(stderr, "%s\n", what);
}

ui::HeldItemFacts ClientItemCountData::Held() {
  ui::HeldItemFacts out;
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game || game->heldObject.isSkill) return out;
  const GameHeldObject& held = game->heldObject;
  out.kind = held.kind;
  out.index = held.id;
  out.count = held.count;
  out.type = held.itemType;
  out.identified = held.identified;
  out.itemIdText = held.itemIdText;
  return out;
}

void ClientItemCountData::SetHeldCount(int32_t count) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->heldObject.count = count;
}

int32_t ClientItemCountData::Available(int purpose, const ui::HeldItemFacts& held) {
  const auto& items = state_.Items();
  const auto& shops = state_.Shops();
  switch (purpose) {
    case 2: case 15: case 16: return shops.npcShopItems.Amount(held.index);
    case 3: return shops.npcPurchaseItems.AmountByIdText(held.itemIdText);
    case 4: return shops.npcSellItems.Amount(held.index);
    case 22: return shops.npcShopItems.AmountByIdText(held.itemIdText);
    case 5: case 13: return items.inventory.Amount(held.index);
    case 6:
      switch (held.kind) {
        case 6: return items.storage.Amount(held.index);
        case 9: return items.cart.Amount(held.index);
        case 15: return held.count;
        default: return 0;
      }
    case 7:
      return held.kind == 9 ? items.cart.Amount(held.index) : held.kind == 1 ? items.inventory.Amount(held.index) : 0;
    case 8:
      return held.kind == 1 ? items.inventory.Amount(held.index) : held.kind == 6 ? items.storage.Amount(held.index) : 0;
    case 9: return held.kind == 11 ? held.count : 0;
    case 10: return held.kind == 10 ? held.count : 0;
    case 11: return held.kind == 13 ? held.count : 0;
    case 17: return held.kind == 22 ? held.count : 0;
    case 18: return held.kind == 21 ? held.count : 0;
    default: return held.count;
  }
}

std::string ClientItemCountData::HeldName(const ui::HeldItemFacts& held) {
  char* end = nullptr;
  const long id = std::strtol(held.itemIdText.c_str(), &end, 10);
  return name_ && end && *end == '\0' ? name_(int32_t(id)) : held.itemIdText;
}

void ClientNpcTradeData::BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return;
  ITEM_INSTANCE held = item;
  held.count = count;
  game->BeginDragItem(kind, held, count, -1);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(ClientObjects& root, WindowRegistry& registry) {
  auto windows = std::make_unique<ClientItemWindows>(
      *root.state_, [&root] { return root.RunningGameMode(); },
      [&root](int32_t id) { return root.itemNames_ ? root.itemNames_->DescName(id) : std::to_string(id); });
  RegisterItemWindowClasses(registry, &windows->inventory);
  RegisterItemCountWindow(registry, &windows->count);
  RegisterNpcTradeWindows(registry, &windows->trade);
  return windows;
}
