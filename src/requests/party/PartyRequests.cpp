#include "requests/party/PartyRequests.h"

namespace requests {

Packet RequestPartyInvite(std::string_view name) { return PacketBuilder(0x02C4).FixedText(name, 24).Fixed(); }

Packet RequestAnswerPartyInvite(uint32_t partyId, uint8_t accept) {
  return PacketBuilder(0x02C7).U32(partyId).U8(accept).Fixed();
}

Packet RequestLeaveParty() { return PacketBuilder(0x0100).Fixed(); }

Packet RequestExpelFromParty(uint32_t accountId, std::string_view name) {
  return PacketBuilder(0x0103).U32(accountId).FixedText(name, 24).Fixed();
}

Packet RequestMakeParty(std::string_view name, uint8_t pickupRule, uint8_t distributionRule) {
  return PacketBuilder(0x01E8).FixedText(name, 24).U8(pickupRule).U8(distributionRule).Fixed();
}

Packet RequestSetPartyOptions(uint32_t experienceRule, uint8_t pickupRule, uint8_t distributionRule) {
  return PacketBuilder(0x07D7).U32(experienceRule).U8(pickupRule).U8(distributionRule).Fixed();
}

Packet RequestChangePartyLeader(uint32_t accountId) { return PacketBuilder(0x07DA).U32(accountId).Fixed(); }

std::span<const RequestEntry> PartyRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestPartyInvite>(0x02C4, "RequestPartyInvite"),
      Entry<&RequestAnswerPartyInvite>(0x02C7, "RequestAnswerPartyInvite"),
      Entry<&RequestLeaveParty>(0x0100, "RequestLeaveParty"),
      Entry<&RequestExpelFromParty>(0x0103, "RequestExpelFromParty"),
      Entry<&RequestMakeParty>(0x01E8, "RequestMakeParty"),
      Entry<&RequestSetPartyOptions>(0x07D7, "RequestSetPartyOptions"),
      Entry<&RequestChangePartyLeader>(0x07DA, "RequestChangePartyLeader"),
  };
  return kList;
}

}  // namespace requests
