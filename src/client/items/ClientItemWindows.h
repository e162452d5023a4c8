#pragma once
// What the item windows read of the running client: the client state's
// inventory and worn items, and the running game mode for drags. The sale
// lock (the NPC sell list), Shift item links and drops from other windows
// (trade, storage, cart) stand in until those windows are built. The
// equipment windows read the worn and viewed equipment.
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

// The equipment windows (10 and 139): the client state's worn, special and
// viewed equipment, the carried items, the cart and mounts, the running game
// mode's held object, and the damage-number skins of the scripts. The dressed
// character and the titles stand in until the character drawing and the
// title list are built; each says so once.
class ClientEquipmentData : public ui::EquipmentData {
 public:
  ClientEquipmentData(CClientState& state, std::function<CGameMode*()> game) : state_(state), game_(std::move(game)) {}
  std::vector<std::string> StandIns() const override { return {"character drawing", "titles"}; }
  ITEM_INSTANCE SlotItem(bool viewed, bool special, int slot) override;
  ITEM_INSTANCE InventoryItem(int32_t index) override;
  std::string ViewedName() override;
  bool EquipmentShown() override;
  int32_t WornCount() override;
  uint32_t OptionWord() override;
  int32_t DisplayJob() override;
  bool HasCart() override;
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) override;
  void Held(int32_t* kind, int32_t* index) override;
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item, int slot) override;
  ITEM_INSTANCE SwapSetItem(bool special, int slot) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;
  std::vector<int32_t> OwnedTitles() override;
  int32_t DamageSkinCount() override;
  bool DamageSkinName(int32_t skin, std::string* name, std::string* preview) override;
  int32_t AppliedDamageSkin() override;
  int32_t AppliedDamageDirection() override;
  void ApplyDamageSkin(int32_t skin, int32_t direction) override;
  void DrawCharacter(UIWindow& window, bool viewed, int x, int y) override;
  void NotServed(const char* what) override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::vector<std::string> said_;
};

class ClientItemWindows : public ClientWindowFamilyFacts {
 public:
  ClientItemWindows(CClientState& state, std::function<CGameMode*()> game) : inventory(state, game), equipment(state, game) {}
  std::vector<std::string> StandIns() const override {
    std::vector<std::string> names = inventory.StandIns();
    for (const std::string& name : equipment.StandIns()) names.push_back(name);
    return names;
  }
  ClientInventoryData inventory;
  ClientEquipmentData equipment;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemWindows(ClientObjects& root, WindowRegistry& registry);
