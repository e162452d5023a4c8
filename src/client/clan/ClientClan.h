#pragma once
// The player's clan in the running client: the clan packets fill the clan
// record, the player's name card carries the clan's name, and the clan
// window is refreshed.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/clan/ClanPort.h"

class ClientMapHandlers;

class ClientClan : public ClanPort {
 public:
  explicit ClientClan(ClientMapAccess& access) : a_(access) {}
  void StoreClan(const ClanInfoEntry& clan) override;
  void SetMemberCounts(uint32_t first, uint32_t second) override;
  void LeaveClan() override;

 private:
  // The player's name card's clan text.
  void SetPlayerClanName(const std::string& name);
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterClan(ClientMapHandlers& map);
