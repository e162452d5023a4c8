#pragma once
// The looks of actors in sight and the player's own look as the client state
// keeps it (the weapon pair, shield and body style are kept here until the
// client state keeps them).
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/looks/LooksPort.h"

class ClientMapHandlers;

class ClientLooks : public LooksPort {
 public:
  explicit ClientLooks(ClientMapAccess& access) : a_(access) {}
  void ActorLookOp(uint32_t id, LookOp op, int64_t value, int flag) override;
  PlayerLook OwnLook() override;
  void SetOwnLook(const PlayerLook& look) override;
  void SetOwnJob(int32_t job) override;
  int32_t ItemViewId(int32_t itemId) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterLooks(ClientMapHandlers& map);
