/*
 * Builds fixed-size packets for the world's actors, mostly an id followed by the number of the
 * companion or character concerned. Two of them end in constant fields that callers cannot set.
 */
#include "requests/actors/ActorRequests.h"

namespace requests {

Packet RequestEffectsHidden(uint32_t hidden) { return PacketBuilder(0x021D).U32(hidden).Fixed(); }

// The cell (100, 50) becomes 19 03 20, after the four bytes of the companion's id: nine bytes in
// all.
Packet RequestCompanionMove(uint32_t companionId, int32_t x, int32_t y) {
  // The cell packed in three bytes: 10 bits of x, 10 bits of y, 4 bits 0.
  return PacketBuilder(0x0232)
      .U32(companionId)
      .U8(static_cast<uint8_t>(x >> 2))
      .U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)))
      .U8(static_cast<uint8_t>(y << 4))
      .Fixed();
}

// The closing byte is a constant 0 that brings the packet to 11 bytes; dropping it would change
// the length the check compares.
Packet RequestCompanionAttack(uint32_t companionId, uint32_t targetId) {
  return PacketBuilder(0x0233).U32(companionId).U32(targetId).U8(0).Fixed();
}

Packet RequestCompanionToOwner(uint32_t companionId) { return PacketBuilder(0x0234).U32(companionId).Fixed(); }

Packet RequestProgressBarEnd() { return PacketBuilder(0x02F1).Fixed(); }

// Only the character id varies; the 16-bit 1 and the 8-bit 1 after it are the same in every
// packet.
Packet RequestGuildMasterNear(uint32_t masterCharId) {
  return PacketBuilder(0x0BB0).U32(masterCharId).U16(1).U8(1).Fixed();
}

std::span<const RequestEntry> ActorRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestEffectsHidden>(0x021D, "RequestEffectsHidden"),
      Entry<&RequestCompanionMove>(0x0232, "RequestCompanionMove"),
      Entry<&RequestCompanionAttack>(0x0233, "RequestCompanionAttack"),
      Entry<&RequestCompanionToOwner>(0x0234, "RequestCompanionToOwner"),
      Entry<&RequestProgressBarEnd>(0x02F1, "RequestProgressBarEnd"),
      Entry<&RequestGuildMasterNear>(0x0BB0, "RequestGuildMasterNear"),
  };
  return kList;
}

}  // namespace requests
