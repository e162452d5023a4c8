#pragma once
// The service results and content windows in the running client: the
// yes/no question of the inventory expansion goes to the window manager, the
// extra inventory size (which the item window's carry limit reads) and the
// overweight warning's percentage go to the client state.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/services/ServiceResultsPort.h"

class ClientMapHandlers;

class ClientServiceResults : public ServiceResultsPort {
 public:
  explicit ClientServiceResults(ClientMapAccess& access) : a_(access) {}
  int AskYesNo(std::string_view text) override;
  // The extra inventory's size (the client state's items record).
  int ExtraInventorySize() override;
  void SetExtraInventorySize(int size) override;
  void SetOverweightPercent(int32_t percent) override;
  // The window manager's modal result; the airship window's notice and tip.
  void EndModalBox(int answer) override;
  void AirshipNotice(std::string_view text) override;
  void AirshipPassTip(std::string_view text) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterServiceResults(ClientMapHandlers& map);
