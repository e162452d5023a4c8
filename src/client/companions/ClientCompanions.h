#pragma once
// Companions in the client: the summoned units' gauge values and the
// player's companions kept by the client state. Pet reactions stand in.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/companions/CompanionsPort.h"

class ClientMapHandlers;

class ClientCompanions : public CompanionsPort {
 public:
  explicit ClientCompanions(ClientMapAccess& access) : CompanionsPort(access.calls), a_(access) {}
  int64_t SummonValues(uint32_t id) override;
  void SetSummonValue(uint32_t id, int which, int64_t value) override;
  bool IsMyCompanion(uint32_t id) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterCompanions(ClientMapHandlers& map);
