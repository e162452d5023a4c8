#pragma once
// The requests of the party: forming it, inviting and answering invitations,
// leaving, expelling, its rules and its leader.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x02C4: invites the named player into the party.
Packet RequestPartyInvite(std::string_view name);
// 0x02C7: answers the party's invitation (1 accepted, 0 refused).
Packet RequestAnswerPartyInvite(uint32_t partyId, uint8_t accept);
// 0x0100: leaves the party.
Packet RequestLeaveParty();
// 0x0103: expels the member (account id and name) from the party.
Packet RequestExpelFromParty(uint32_t accountId, std::string_view name);
// 0x01E8: forms the named party with its pickup and distribution rules.
Packet RequestMakeParty(std::string_view name, uint8_t pickupRule, uint8_t distributionRule);
// 0x07D7: changes the party's experience, pickup and distribution rules.
Packet RequestSetPartyOptions(uint32_t experienceRule, uint8_t pickupRule, uint8_t distributionRule);
// 0x07DA: hands the lead to the member of this account id.
Packet RequestChangePartyLeader(uint32_t accountId);

std::span<const RequestEntry> PartyRequestList();

}  // namespace requests
