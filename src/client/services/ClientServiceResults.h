#pragma once
// The service results in the running client: the yes/no question of the
// inventory expansion goes to the window manager. The extra inventory size
// is not kept by the client state yet (its packet is not handled): it stands
// in as 0.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/services/ServiceResultsPort.h"

class ClientMapHandlers;

class ClientServiceResults : public ServiceResultsPort {
 public:
  explicit ClientServiceResults(ClientMapAccess& access) : ServiceResultsPort(access.calls), a_(access) {}
  int AskYesNo(std::string_view text) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterServiceResults(ClientMapHandlers& map);
