#pragma once
// The party as the map-server handlers reach it: its members, name, leader
// flag and options in the client state, the members' minimap marks, hit
// points and positions, the invitation and the party windows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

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

class PartyPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The character name of an online party member of the account id; nothing
  // for none, or an offline one.
  virtual std::optional<std::string> OnlinePartyMember(uint32_t accountId) {
    return Ask<std::optional<std::string>>("online party member", accountId);
  }
  // The character name of the party member of the account id, online or not.
  virtual std::optional<std::string> MemberName(uint32_t accountId) {
    return Ask<std::optional<std::string>>("party member name", accountId);
  }
  // The account id the party list holds for a character name; 0 for none.
  virtual uint32_t MemberAccount(std::string_view name) { return Ask<uint32_t>("party member account", name); }
  virtual void RefreshPartyWindow() { RecordLine("refresh party window", "party window refreshed"); }
  virtual void SetPartyExpSetting(uint32_t setting) {
    RecordLine("party experience setting", "party experience setting " + std::to_string(setting));
  }
  // A party member's hit and spell points in the party and mini party windows.
  virtual void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
    RecordLine("member points", "member " + std::to_string(accountId) + " hp " + std::to_string(hp) + "/" +
                                    std::to_string(maxHp) + " sp " + std::to_string(sp) + "/" +
                                    std::to_string(maxSp));
  }
  // A party member's hit points in the party record and its windows.
  virtual void ShowMemberHp(uint32_t accountId, int32_t hp, int32_t maxHp) {
    RecordLine("member hp", "member " + std::to_string(accountId) + " hp " + std::to_string(hp) + "/" +
                                std::to_string(maxHp));
  }
  virtual void SetPartyName(std::string_view name) { RecordLine("party name", "party name " + journal::Quoted(name)); }
  // Empties the member list, the party name and the party flag.
  virtual void ClearParty() { RecordLine("clear party", "party cleared"); }
  // Adds the member, or overwrites the one of the same character name.
  virtual void AddMember(const PartyMemberEntry& m) {
    RecordLine("party member", "party member " + std::to_string(m.accountId) + " char=" + std::to_string(m.charId) +
                                   " " + journal::Quoted(m.name) + " map=" + journal::Quoted(m.mapName) +
                                   " role=" + std::to_string(m.role) + " state=" + std::to_string(m.state) +
                                   " job=" + std::to_string(m.job) + " level=" + std::to_string(m.level));
  }
  virtual void RemoveMember(std::string_view name) {
    RecordLine("remove party member", "party member removed " + journal::Quoted(name));
  }
  virtual void SetMemberRole(uint32_t accountId, uint32_t role) {
    RecordLine("party member role", "party member " + std::to_string(accountId) + " role " + std::to_string(role));
  }
  // The player's own leader flag.
  virtual void SetLeader(bool on) { RecordLine("party leader", std::string("party leader flag ") + (on ? "on" : "off")); }
  // The party's two options as the member packets carry them.
  virtual void SetOptions(bool first, bool second) {
    RecordLine("party options", std::string("party options ") + (first ? "1" : "0") + " " + (second ? "1" : "0"));
  }
  // The player's choice to refuse every party invitation, as the server
  // confirms it.
  virtual void SetRefuseInvitations(bool on) {
    RecordLine("refuse invitations", std::string("refuse invitations ") + (on ? "on" : "off"));
  }
  // The members' minimap marks (game-mode messages 63, 64 and 65).
  virtual void SetMemberMark(uint32_t accountId, int x, int y) {
    RecordLine("party mark", "party mark " + std::to_string(accountId) + " at " + std::to_string(x) + "," +
                                 std::to_string(y));
  }
  virtual void RemoveMemberMark(uint32_t accountId) {
    RecordLine("remove party mark", "party mark removed " + std::to_string(accountId));
  }
  virtual void ClearMemberMarks() { RecordLine("clear party marks", "party marks cleared"); }
  virtual void ClearMiniPartyList() { RecordLine("clear mini party list", "mini party list cleared"); }
  // Reads the mini-party placement again and rebuilds the mini-party windows.
  virtual void ReloadMiniParty() { RecordLine("reload mini party", "mini party reloaded"); }
  // The party windows show a member record that changed.
  virtual void UpdateMemberWindows(uint32_t accountId) {
    RecordLine("update party member", "party windows updated for " + std::to_string(accountId));
  }
  virtual void SetMemberValue(uint32_t accountId, uint8_t value) {
    RecordLine("party member value", "party member " + std::to_string(accountId) + " value " + std::to_string(value));
  }
  virtual void SetMemberPair(uint32_t accountId, uint16_t first, uint16_t second) {
    RecordLine("party member pair", "party member " + std::to_string(accountId) + " values " +
                                        std::to_string(first) + "," + std::to_string(second));
  }
  // The invitation window asks the player to join the named party.
  virtual void ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) {
    RecordLine("party invitation", "party invitation from " + std::to_string(inviterAccountId) + " to " +
                                       journal::Quoted(partyName));
  }
  virtual bool IsMyMercenary(uint32_t id) { return Ask<bool>("my mercenary", id); }
};
