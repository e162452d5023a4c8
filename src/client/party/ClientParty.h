#pragma once
// The party in the client: its member list, name, leader flag, options and
// the members' hit points and positions in the client state; the party,
// invitation and mini party windows; the members' minimap marks through the
// running game mode.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/party/PartyPort.h"

class CClientState;
class ClientMapHandlers;

// The party in the client state alone: the member list, the party's name,
// the leader flag, the options, the members' hit points and positions and the
// last invitation.
class ClientPartyState : public PartyPort {
 public:
  explicit ClientPartyState(CClientState& state) : state_(state) {}
  std::optional<std::string> OnlinePartyMember(uint32_t accountId) override;
  std::optional<std::string> MemberName(uint32_t accountId) override;
  uint32_t MemberAccount(std::string_view name) override;
  void RefreshPartyWindow() override;
  void SetPartyExpSetting(uint32_t setting) override;
  void ShowMemberHp(uint32_t accountId, int32_t hp, int32_t maxHp) override;
  void SetPartyName(std::string_view name) override;
  void ClearParty() override;
  void AddMember(const PartyMemberEntry& member) override;
  void RemoveMember(std::string_view name) override;
  void SetMemberRole(uint32_t accountId, uint32_t role) override;
  void SetLeader(bool on) override;
  void SetOptions(bool first, bool second) override;
  void SetRefuseInvitations(bool on) override;
  void SetMemberMark(uint32_t accountId, int x, int y) override;
  void ClearMiniPartyList() override;
  void ReloadMiniParty() override;
  void SetMemberValue(uint32_t accountId, uint8_t value) override;
  void SetMemberPair(uint32_t accountId, uint16_t first, uint16_t second) override;
  void ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) override;
  bool IsMyMercenary(uint32_t id) override;

 protected:
  CClientState& state_;

};

// The party with its windows and the running game mode's minimap marks.
class ClientParty : public ClientPartyState {
 public:
  explicit ClientParty(ClientMapAccess& access);
  void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) override;
  void ShowMemberHp(uint32_t accountId, int32_t hp, int32_t maxHp) override;
  void SetMemberMark(uint32_t accountId, int x, int y) override;
  void RemoveMemberMark(uint32_t accountId) override;
  void ClearMemberMarks() override;
  void UpdateMemberWindows(uint32_t accountId) override;
  void ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) override;

 private:
  void GameMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterParty(ClientMapHandlers& map);
