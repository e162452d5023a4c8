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
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/items/UINpcTradeWnds.h"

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

// The count window's view of the held object and of the lists it comes from.
// The vending, buying-store and barter lists are not kept yet: for their
// purposes the held count stands for what the source holds.
class ClientItemCountData : public ui::ItemCountData {
 public:
  ClientItemCountData(CClientState& state, std::function<CGameMode*()> game, std::function<std::string(int32_t)> name)
      : state_(state), game_(std::move(game)), name_(std::move(name)) {}
  std::vector<std::string> StandIns() const override { return {"other players' shops"}; }
  ui::HeldItemFacts Held() override;
  void SetHeldCount(int32_t count) override;
  int32_t Available(int purpose, const ui::HeldItemFacts& held) override;
  std::string HeldName(const ui::HeldItemFacts& held) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::function<std::string(int32_t)> name_;
};

// The NPC trade windows' view of the client: the client state's trade lists
// and the running game mode's held object. The trade with another player
// (window 31) is not built: drops are never blocked by it yet.
class ClientNpcTradeData : public ui::NpcTradeData {
 public:
  ClientNpcTradeData(CClientState& state, std::function<CGameMode*()> game, ui::ItemCountData& count)
      : state_(state), game_(std::move(game)), count_(count) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return count_.Held(); }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  ui::ItemCountData& count_;
};

class ClientItemWindows : public ClientWindowFamilyFacts {
 public:
  ClientItemWindows(CClientState& state, std::function<CGameMode*()> game, std::function<std::string(int32_t)> name)
      : inventory(state, game), count(state, game, std::move(name)), trade(state, game, count) {}
  std::vector<std::string> StandIns() const override {
    std::vector<std::string> out = inventory.StandIns();
    for (const std::string& s : count.StandIns()) out.push_back(s);
    return out;
  }
  ClientInventoryData inventory;
  ClientItemCountData count;
  ClientNpcTradeData trade;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(ClientObjects& root, WindowRegistry& registry);
