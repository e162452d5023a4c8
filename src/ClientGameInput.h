#pragma once
// The game mode's play facts in the composed client: the modifier keys of the
// desktop, the client state's options, weight, inventory, party and fog
// table, and the window manager's windows. What the client state does not
// hold yet (the input options, guilds, teams, name cards, skill classes,
// companions, weather and sky) answers as "none" and says so once in a log line.
#include <set>
#include <string>

#include "mode/GameModeInputPorts.h"

class CClientState;
class UIWindowMgr;

class ClientGameInput : public GameInputPorts {
 public:
  ClientGameInput(UIWindowMgr& windows, CClientState& state) : windows_(windows), state_(state) {}

  std::vector<std::string> StandIns() const override { return {}; }
  bool KeyHeld(InputKey key) const override;
  int32_t Option(InputOption option) const override;
  uint32_t PlayerAccountId() const override;
  bool IsPartyMember(uint32_t accountId) const override;
  int32_t Weight() const override;
  int32_t MaxWeight() const override;
  int32_t InventoryCount(int32_t itemId) const override;
  std::optional<FogRow> FogRowOf(const std::string& mapName) const override;
  bool WindowSize(int id, int& width, int& height) const override;
  void MoveWindow(int id, int x, int y) override;
  bool WindowShown(int id) const override;
  std::optional<std::string> NameCard(uint32_t id) const override;
  void ClearEditFocus() override;

 private:
  void Missing(const std::string& what) const;

  UIWindowMgr& windows_;
  CClientState& state_;
  mutable std::set<std::string> said_;
};
