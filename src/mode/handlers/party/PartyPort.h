#pragma once
// The party as the map-server handlers reach it: its members, its windows and
// its experience setting.
#include <cstdint>
#include <optional>
#include <string>

#include "mode/router/PortCalls.h"

class PartyPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The character name of an online party member of the account id; nothing
  // for none, or an offline one.
  virtual std::optional<std::string> OnlinePartyMember(uint32_t accountId) {
    return Ask<std::optional<std::string>>("online party member", accountId);
  }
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
};
