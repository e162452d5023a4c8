/*
 * Builds the proposal and adoption packets. Both answers have the same 14-byte layout and differ
 * only in their id, and the two ids must go back in the order given, as nothing here tells them
 * apart.
 */
#include "requests/family/FamilyRequests.h"

namespace requests {

Packet RequestAnswerProposal(uint32_t firstId, uint32_t secondId, uint32_t answer) {
  return PacketBuilder(0x01E3).U32(firstId).U32(secondId).U32(answer).Fixed();
}

Packet RequestAnswerAdoption(uint32_t firstId, uint32_t secondId, uint32_t answer) {
  return PacketBuilder(0x01F7).U32(firstId).U32(secondId).U32(answer).Fixed();
}

Packet RequestAdoption(uint32_t targetId) { return PacketBuilder(0x01F9).U32(targetId).Fixed(); }

std::span<const RequestEntry> FamilyRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAnswerProposal>(0x01E3, "RequestAnswerProposal"),
      Entry<&RequestAnswerAdoption>(0x01F7, "RequestAnswerAdoption"),
      Entry<&RequestAdoption>(0x01F9, "RequestAdoption"),
  };
  return kList;
}

}  // namespace requests
