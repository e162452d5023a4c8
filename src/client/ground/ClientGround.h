#pragma once
// Ground items and ground units of the running game mode's world, and the
// copies of the player's look.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/ground/GroundPort.h"

class ClientMapHandlers;

class ClientGround : public GroundPort {
 public:
  explicit ClientGround(ClientMapAccess& access) : a_(access) {}
  void ShowGroundItem(const ItemAppearInfo& item) override;
  void ShowGroundUnit(const GroundUnitInfo& unit, bool make, bool setOwner) override;
  void ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) override;
  bool RemoveItem(uint32_t objectId) override;
  bool RemoveSkill(uint32_t unitId) override;
  std::optional<int> GroundUnitJob(uint32_t unitId) override;
  void GroundUnitMsg(uint32_t unitId, int message, int64_t value) override;
  void RemovePickupRequest(uint32_t itemId) override;
  bool MakePlayerClone(uint32_t id, int x, int y) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterGround(ClientMapHandlers& map);
