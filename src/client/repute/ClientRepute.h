#pragma once
// The reputations in the running client: the points of the map server's
// lists go into the reputation table beside the client state; a notice
// opens the reputation window when it exists.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/achievements/ReputePort.h"

class ClientMapHandlers;

class ClientRepute : public ReputePort {
 public:
  explicit ClientRepute(ClientMapAccess& access) : ReputePort(access.calls), a_(access) {}
  void SetReputePoint(uint64_t id, int64_t point) override;
  void ReputeListPart(uint8_t lastPart) override;
  void ShowReputeNotice(uint64_t group, uint64_t id) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterRepute(ClientMapHandlers& map);
