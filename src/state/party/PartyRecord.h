#pragma once
// The party and the friend list: their members, the mini-party windows'
// placement, and the party's name, settings and switches.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "state/MemberInfo.h"
#include "state/party/JoinRequests.h"

namespace state {

// What the party packets tell of a member beyond its list entry.
struct PartyMemberDetails {
  int32_t hp = 0;
  int32_t maxHp = 0;
  bool placed = false;  // a position has arrived
  int32_t x = 0;
  int32_t y = 0;
};

struct PartyRecord {
  std::list<MemberInfo> members;
  std::list<MemberInfo> friends;
  std::list<MiniPartyEntry> miniPartyEntries;
  int32_t flag = 0;              // 0 while the player has no party
  std::string name;
  std::array<std::string, 6> texts;
  // A value kept with the party data and the messenger's text beside the
  // party's name: nothing live sets them, a recording carries them as they
  // stand and a replay gives them back.
  int32_t dataValue = 0;
  std::string messengerText;
  uint32_t expSetting = 0;       // the party's experience-share setting
  int32_t friendLoginNotice = 0;  // 1: friends' log-ins are shown
  int32_t lowLevelTargetEnabled = 0;  // enables CanTargetLowLevelPartyMember
  bool leader = false;            // the player leads the party
  bool refuseInvitations = false;  // the server refuses every party invitation for the player
  std::array<bool, 2> options = {false, false};  // the two options the member packets carry
  std::map<uint32_t, PartyMemberDetails> details;  // by account id
  // The last invitation: the inviter's account id and the party's name.
  struct Invitation {
    uint32_t inviter = 0;
    std::string partyName;
  } pendingInvitation;
  // Other players' requests to join the party the player leads.
  JoinRequestQueue joinRequests;
};

}  // namespace state
