#pragma once
// The player's orders to the homunculus and the mercenary over the client
// state's companions record, which keeps them for the run: the game mode's
// Alt + right presses build them, and the companions' NPC actors read the
// marked target through the companion facts the NPC ports answer.
#include <cstdint>
#include <string>

#include "client/windows/ClientWindowFamilies.h"
#include "mode/game/CompanionOrders.h"
#include "world/actors/Npc.h"

class CClientState;

class ClientCompanionOrders : public CompanionInfo, public CompanionOrders, public ClientWindowFamilyFacts {
 public:
  ClientCompanionOrders(CClientState& state, const CompanionInfo& ports) : state_(state), ports_(ports) {}

  // --- CompanionInfo: the NPC ports' answers (the marked target from the orders)
  bool IsMyHomunculusId(uint32_t id) const override { return ports_.IsMyHomunculusId(id); }
  bool IsMyMercenaryId(uint32_t id) const override { return ports_.IsMyMercenaryId(id); }
  bool UserScript(int kind) const override { return ports_.UserScript(kind); }
  bool CompanionTarget(int kind, uint32_t& target) const override { return ports_.CompanionTarget(kind, target); }

  // --- CompanionOrders
  uint32_t CompanionId(int kind) const override;
  CompanionOrder* OrderOf(int kind) override;

 private:
  CClientState& state_;
  const CompanionInfo& ports_;
};
