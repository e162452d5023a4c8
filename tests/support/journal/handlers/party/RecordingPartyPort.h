/*
 * Writes the changes to party, members, marks and windows as finished lines, and passes the four
 * lookups on to Ask. No member list is held here: AddMember, RemoveMember and ClearParty only
 * write lines, so the answers to the lookups have to come from the facts. A maintainer who rewords
 * a line changes the journal text but not the key that goes with it.
 */
#pragma once
// PartyPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/party/PartyPort.h"

class RecordingPartyPort : public PartyPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // Asks under a different key from MemberName, so for one account the facts can hold a name in
  // one and none in the other.
  std::optional<std::string> OnlinePartyMember(uint32_t accountId) override {
    return Ask<std::optional<std::string>>("online party member", accountId);
  }
  std::optional<std::string> MemberName(uint32_t accountId) override {
    return Ask<std::optional<std::string>>("party member name", accountId);
  }
  // The lookup in the other direction, from name to account. The return type has no empty form,
  // unlike the two name lookups.
  uint32_t MemberAccount(std::string_view name) override { return Ask<uint32_t>("party member account", name); }
  void RefreshPartyWindow() override { RecordLine("refresh party window", "party window refreshed"); }
  void SetPartyExpSetting(uint32_t setting) override {
    RecordLine("party experience setting", "party experience setting " + std::to_string(setting));
  }
  // Current value comes before maximum in both pairs: account 5 with 10 of 20 hp and 3 of 4 sp
  // gives "member 5 hp 10/20 sp 3/4".
  void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) override {
    RecordLine("member points", "member " + std::to_string(accountId) + " hp " + std::to_string(hp) + "/" +
                                    std::to_string(maxHp) + " sp " + std::to_string(sp) + "/" + std::to_string(maxSp));
  }
  // The line opens just as that of ShowMemberPoints does but ends after hp, and it has its own
  // key, so the two calls stay apart.
  void ShowMemberHp(uint32_t accountId, int32_t hp, int32_t maxHp) override {
    RecordLine("member hp",
               "member " + std::to_string(accountId) + " hp " + std::to_string(hp) + "/" + std::to_string(maxHp));
  }
  void SetPartyName(std::string_view name) override { RecordLine("party name", "party name " + journal::Quoted(name)); }
  void ClearParty() override { RecordLine("clear party", "party cleared"); }
  // Puts the whole entry on one line. Name and map go through journal::Quoted, which marks where
  // each text begins and ends; the other fields are plain numbers.
  void AddMember(const PartyMemberEntry& m) override {
    RecordLine("party member", "party member " + std::to_string(m.accountId) + " char=" + std::to_string(m.charId) +
                                   " " + journal::Quoted(m.name) + " map=" + journal::Quoted(m.mapName) +
                                   " role=" + std::to_string(m.role) + " state=" + std::to_string(m.state) +
                                   " job=" + std::to_string(m.job) + " level=" + std::to_string(m.level));
  }
  void RemoveMember(std::string_view name) override {
    RecordLine("remove party member", "party member removed " + journal::Quoted(name));
  }
  void SetMemberRole(uint32_t accountId, uint32_t role) override {
    RecordLine("party member role", "party member " + std::to_string(accountId) + " role " + std::to_string(role));
  }
  void SetLeader(bool on) override {
    // The first literal must become a std::string, because two character pointers cannot be joined
    // with +.
    RecordLine("party leader", std::string("party leader flag ") + (on ? "on" : "off"));
  }
  // The flags are written as digits in parameter order: true and false give "party options 1 0".
  void SetOptions(bool first, bool second) override {
    RecordLine("party options", std::string("party options ") + (first ? "1" : "0") + " " + (second ? "1" : "0"));
  }
  void SetRefuseInvitations(bool on) override {
    RecordLine("refuse invitations", std::string("refuse invitations ") + (on ? "on" : "off"));
  }
  void SetMemberMark(uint32_t accountId, int x, int y) override {
    RecordLine("party mark",
               "party mark " + std::to_string(accountId) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  // No marks are stored, so the line is written even for an account that never had one.
  void RemoveMemberMark(uint32_t accountId) override {
    RecordLine("remove party mark", "party mark removed " + std::to_string(accountId));
  }
  void ClearMemberMarks() override { RecordLine("clear party marks", "party marks cleared"); }
  void ClearMiniPartyList() override { RecordLine("clear mini party list", "mini party list cleared"); }
  void ReloadMiniParty() override { RecordLine("reload mini party", "mini party reloaded"); }
  void UpdateMemberWindows(uint32_t accountId) override {
    RecordLine("update party member", "party windows updated for " + std::to_string(accountId));
  }
  // std::to_string promotes the byte to int, so 65 is written as "65" and not as a letter.
  void SetMemberValue(uint32_t accountId, uint8_t value) override {
    RecordLine("party member value", "party member " + std::to_string(accountId) + " value " + std::to_string(value));
  }
  // Differs from SetMemberValue by its key and by the plural "values": 3 and 4 for account 5 give
  // "party member 5 values 3,4".
  void SetMemberPair(uint32_t accountId, uint16_t first, uint16_t second) override {
    RecordLine("party member pair", "party member " + std::to_string(accountId) + " values " + std::to_string(first) +
                                        "," + std::to_string(second));
  }
  void ShowInvitation(uint32_t inviterAccountId, std::string_view partyName) override {
    RecordLine("party invitation",
               "party invitation from " + std::to_string(inviterAccountId) + " to " + journal::Quoted(partyName));
  }
  bool IsMyMercenary(uint32_t id) override { return Ask<bool>("my mercenary", id); }
};
