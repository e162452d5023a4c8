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

class CClientState;
class CGameMode;
class ClientObjects;
class WindowRegistry;

class ClientInventoryData : public ui::InventoryData {
 public:
  ClientInventoryData(CClientState& state, std::function<CGameMode*()> game) : state_(state), game_(std::move(game)) {}
  std::vector<std::string> StandIns() const override { return {"item links", "exchange", "NPC trade"}; }
  std::vector<ITEM_INSTANCE> Inventory() override;
  int32_t CarriedCount() override;
  void BeginDrag(const ITEM_INSTANCE& item) override;
  void NotServed(const char* what) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::vector<std::string> said_;
};

class ClientItemWindows : public ClientWindowFamilyFacts {
 public:
  ClientItemWindows(CClientState& state, std::function<CGameMode*()> game) : inventory(state, std::move(game)) {}
  std::vector<std::string> StandIns() const override { return inventory.StandIns(); }
  ClientInventoryData inventory;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(ClientObjects& root, WindowRegistry& registry);
