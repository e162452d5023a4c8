#pragma once
// The party and the friend list: their members, the mini-party windows'
// placement, and the party's name, settings and switches.
#include <array>
#include <cstdint>
#include <list>
#include <string>

#include "state/MemberInfo.h"

namespace state {

struct PartyRecord {
  std::list<MemberInfo> members;
  std::list<MemberInfo> friends;
  std::list<MiniPartyEntry> miniPartyEntries;
  int32_t flag = 0;              // 0 while the player has no party
  std::string name;
  std::array<std::string, 6> texts;
  uint32_t expSetting = 0;       // the party's experience-share setting
  int32_t friendLoginNotice = 0;  // 1: friends' log-ins are shown
  int32_t lowLevelTargetEnabled = 0;  // enables CanTargetLowLevelPartyMember
};

}  // namespace state
