#include "client/items/ClientItemWindows.h"

#include <algorithm>
#include <cstdio>

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "script/ItemInfoMgr.h"
#include "ui/items/UIItemWnd.h"
#include "ui/items/storage/UIItemStoreWnd.h"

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

ui::HeldItem ClientInventoryData::Held() {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return {};
  return {game->heldObject.kind, game->heldObject.id, game->heldObject.count};
}

bool ClientInventoryData::AskCount(int purpose) {
  (void)purpose;
  NotServed("inventory window: the count entry window stands in; a stack dropped from the storage or the cart "
            "moves whole");
  return false;
}

void ClientInventoryData::NotServed(const char* what) {
  if (std::find(said_.begin(), said_.end(), what) != said_.end()) return;
  said_.emplace_back(what);
  std::fprintf(stderr, "%s\n", what);
}

namespace {

std::vector<ITEM_INSTANCE> Copy(const ItemList& list) { return {list.begin(), list.end()}; }

}  // namespace

std::vector<ITEM_INSTANCE> ClientStorageData::Storage() { return Copy(state_.Items().storage.Entries()); }
std::vector<ITEM_INSTANCE> ClientStorageData::Cart() { return Copy(state_.Items().cart.Entries()); }
ITEM_INSTANCE ClientStorageData::StorageItem(int32_t index) { return state_.Items().storage.Get(index); }
ITEM_INSTANCE ClientStorageData::CartItem(int32_t index) { return state_.Items().cart.Get(index); }

ui::CartLoad ClientStorageData::CartCounters() {
  const state::ItemsRecord& items = state_.Items();
  return {items.cartCount, items.cartCountMax, items.cartWeight, items.cartWeightMax};
}

bool ClientStorageData::IsCostume(int32_t itemId) {
  const CItemInfoMgr* info = state_.Services().Managers().ItemInfo();
  return info && info->IsCostume(itemId) != 0;
}

std::string ClientStorageData::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

ui::GuildStorageState ClientStorageData::GuildStorage() {
  const state::ItemsRecord& items = state_.Items();
  return {items.guildStorageOn, items.guildStoragePermission, items.guildStorageBusy};
}

void ClientStorageData::EndGuildStorageMode() { state_.Items().guildStorageOn = false; }

bool ClientStorageData::TakeMoveReady() {
  bool& ready = state_.Items().itemMoveReady;
  if (!ready) return false;
  ready = false;
  return true;
}

ui::HeldItem ClientStorageData::Held() {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return {};
  return {game->heldObject.kind, game->heldObject.id, game->heldObject.count};
}

void ClientStorageData::BeginDrag(int32_t kind, const ITEM_INSTANCE& item) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, item.count, -1);
}

bool ClientStorageData::RefuseEquippedAmmo() {
  CGameMode* game = game_ ? game_() : nullptr;
  const int32_t ammo = state_.Items().ammoIndex;
  if (!game || ammo == 0 || game->heldObject.kind != 1 || game->heldObject.id != ammo) return false;
  game->ClearHeldObject();
  game->MessageBox(state_.MsgStrings().Text(657));
  return true;
}

bool ClientStorageData::AskCount(int purpose) {
  (void)purpose;
  NotServed("storage and cart windows: the count entry window stands in; a dropped stack moves whole");
  return false;
}

void ClientStorageData::NotServed(const char* what) {
  if (std::find(said_.begin(), said_.end(), what) != said_.end()) return;
  said_.emplace_back(what);
  std::fprintf(stderr, "%s\n", what);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(ClientObjects& root, WindowRegistry& registry) {
  auto windows = std::make_unique<ClientItemWindows>(*root.state_, [&root] { return root.RunningGameMode(); });
  RegisterItemWindowClasses(registry, &windows->inventory);
  RegisterStorageWindowClasses(registry, &windows->storage);
  return windows;
}
