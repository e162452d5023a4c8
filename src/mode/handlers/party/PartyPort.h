#pragma once
// The party as the map-server handlers reach it: its members, name, leader
// flag and options in the client state, the members' minimap marks, hit
// points and positions, the invitation and the party windows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One party member as the party packets give it.
struct PartyMemberEntry {
  uint32_t accountId = 0;
  uint32_t charId = 0;
  std::string name;
  std::string mapName;
  uint32_t role = 1;  // 0 leads the party
  uint8_t state = 0;  // 1: not online
  uint16_t job = 0;
  uint16_t level = 0;
};

class PartyPort {
 public:
  virtual ~PartyPort() = default;
  // The character name of an online party member of the account id; nothing
  // for none, or an offline one.
  virtual std::optional<std::string> OnlinePartyMember(uint32_t accountId) = 0;
  // The character name of the party member of the account id, online or not.
  virtual std::optional<std::string> MemberName(uint32_t accountId) = 0;
  // The account id the party list holds for a character name; 0 for none.
  virtual uint32_t MemberAccount(std::string_view name) = 0;
  virtual void RefreshPartyWindow() = 0;
  virtual void SetPartyExpSetting(uint32_t setting) = 0;
  // A party member's hit and spell points in the party and mini party windows.
  virtual void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) = 0;
  // A party member's hit points in the party record and its windows.
  virtual void ShowMemberHp(uint32_t accountId, int32_t hp, int32_t maxHp) = 0;
  virtual void SetPartyName(std::string_view name) = 0;
  // Empties the member list, the party name and the party flag.
  virtual void ClearParty() = 0;
  // Adds the member, or overwrites the one of the same character name.
  virtual void AddMember(const PartyMemberEntry& m) = 0;
  virtual void RemoveMember(std::string_view name) = 0;
  virtual void SetMemberRole(uint32_t accountId, uint32_t role) = 0;
  // The player's own leader flag.
  virtual void SetLeader(bool on) = 0;
  // The party's two options as the member packets carry them.
  virtual void SetOptions(bool first, bool second) = 0;
  // The player's choice to refuse every party invitation, as the server
  // confirms it.
  virtual void SetRefuseInvitations(bool on) = 0;
  // The members' minimap marks (game-mode messages 63, 64 and 65).
  virtual void SetMemberMark(uint32_t accountId, int x, int y) = 0;
  virtual void RemoveMemberMark(uint32_t accountId) = 0;
  virtual void ClearMemberMarks() = 0;
  virtual void ClearMiniPartyList() = 0;
  // Reads the mini-party placement again and rebuilds the mini-party windows.
  virtual void ReloadMiniParty() = 0;
  // The party windows show a member record that changed.
  virtual void UpdateMemberWindows(uint32_t accountId) = 0;
  virtual void SetMemberValue(uint32_t accountId, uint8_t value) = 0;
  virtual void SetMemberPair(uint32_t accountId, uint16_t first, uint16_t second) = 0;
  // The invitation window asks the player to join the named party.
  virtual void ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) = 0;
  virtual bool IsMyMercenary(uint32_t id) = 0;
};
