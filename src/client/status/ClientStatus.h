#pragma once
// The player's status in the client: the stat raise costs and the hit and
// spell points of the client state, the first-of removal of the status
// icons. The status icons' own display and the status aura stand in (the
// icons are kept in the port's own list, which the overlay draws).
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/status/StatusPort.h"

class ClientMapHandlers;

class ClientStatus : public StatusPort {
 public:
  explicit ClientStatus(ClientMapAccess& access) : StatusPort(access.calls), a_(access) {}
  void RemoveFirstStatusIcon(int a, int b, int c) override;
  void SetRaiseCost(int index, int cost) override;
  bool RaisePlayerPoints(bool sp, int32_t amount) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterStatus(ClientMapHandlers& map);
