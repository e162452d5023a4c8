#include "client/items/ClientItemWindows.h"

#include <algorithm>
#include <cstdio>

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/items/UIItemWnd.h"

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

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(ClientObjects& root, WindowRegistry& registry) {
  auto windows = std::make_unique<ClientItemWindows>(*root.state_, [&root] { return root.RunningGameMode(); });
  RegisterItemWindowClasses(registry, &windows->inventory);
  return windows;
}
