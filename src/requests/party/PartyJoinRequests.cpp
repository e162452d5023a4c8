#include "requests/party/PartyJoinRequests.h"

namespace requests {

Packet RequestPartyJoin(uint32_t first, uint32_t second) {
  return PacketBuilder(0x0AE6).U32(first).U32(second).Fixed();
}

Packet RequestAnswerJoinRequest(uint32_t requesterFirst, uint32_t requesterSecond, bool accept) {
  return PacketBuilder(0x0AF8).U32(requesterFirst).U32(requesterSecond).U8(accept ? 1 : 0).Fixed();
}

std::span<const RequestEntry> PartyJoinRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestPartyJoin>(0x0AE6, "RequestPartyJoin"),
      Entry<&RequestAnswerJoinRequest>(0x0AF8, "RequestAnswerJoinRequest"),
  };
  return kList;
}

}  // namespace requests
