#pragma once
// The party in the client: its members in the client state, the party
// window's refresh, the experience setting and the members' points in the
// party and mini party windows.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/party/PartyPort.h"

class ClientMapHandlers;

class ClientParty : public PartyPort {
 public:
  explicit ClientParty(ClientMapAccess& access) : PartyPort(access.calls), a_(access) {}
  std::optional<std::string> OnlinePartyMember(uint32_t accountId) override;
  void RefreshPartyWindow() override;
  void SetPartyExpSetting(uint32_t setting) override;
  void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterParty(ClientMapHandlers& map);
