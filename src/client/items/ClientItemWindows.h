#pragma once
// What the item windows read of the running client: the client state's
// inventory and worn items, and the running game mode for drags. The sale
// lock (the NPC sell list), Shift item links and drops from other windows
// (trade, storage, cart) stand in until those windows are built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/items/ItemWindowPorts.h"
#include "ui/items/storage/StorageWindowPorts.h"

class CClientState;
class CGameMode;
class ClientObjects;
class WindowRegistry;

class ClientInventoryData : public ui::InventoryData {
 public:
  ClientInventoryData(CClientState& state, std::function<CGameMode*()> game) : state_(state), game_(std::move(game)) {}
  std::vector<std::string> StandIns() const override {
    return {"item links", "exchange", "NPC trade", "count entry window"};
  }
  std::vector<ITEM_INSTANCE> Inventory() override;
  int32_t CarriedCount() override;
  void BeginDrag(const ITEM_INSTANCE& item) override;
  ui::HeldItem Held() override;
  bool AskCount(int purpose) override;
  void NotServed(const char* what) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::vector<std::string> said_;
};

// The storage and cart windows over the client state's storage, cart and
// guild-storage state, and the running game mode's drag.
class ClientStorageData : public ui::StorageData {
 public:
  ClientStorageData(CClientState& state, std::function<CGameMode*()> game) : state_(state), game_(std::move(game)) {}
  std::vector<std::string> StandIns() const override { return {"count entry window"}; }
  std::vector<ITEM_INSTANCE> Storage() override;
  std::vector<ITEM_INSTANCE> Cart() override;
  ITEM_INSTANCE StorageItem(int32_t index) override;
  ITEM_INSTANCE CartItem(int32_t index) override;
  ui::CartLoad CartCounters() override;
  bool IsCostume(int32_t itemId) override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  ui::GuildStorageState GuildStorage() override;
  void EndGuildStorageMode() override;
  bool TakeMoveReady() override;
  ui::HeldItem Held() override;
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) override;
  bool RefuseEquippedAmmo() override;
  bool AskCount(int purpose) override;
  void NotServed(const char* what) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::vector<std::string> said_;
};

class ClientItemWindows : public ClientWindowFamilyFacts {
 public:
  ClientItemWindows(CClientState& state, std::function<CGameMode*()> game)
      : inventory(state, game), storage(state, std::move(game)) {}
  std::vector<std::string> StandIns() const override {
    std::vector<std::string> all = inventory.StandIns();
    for (const std::string& s : storage.StandIns()) all.push_back(s);
    return all;
  }
  ClientInventoryData inventory;
  ClientStorageData storage;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(ClientObjects& root, WindowRegistry& registry);
