/*
 * Builds the short fixed packets that act on a pet, homunculus or mercenary. The three commands
 * are one byte each but do not share a layout: for the pet and the mercenary the command follows
 * the id at byte 2, for the homunculus it is at byte 4, so the builders can't be swapped by id
 * alone.
 */
#include "requests/companions/CompanionRequests.h"

namespace requests {

Packet RequestTamePet(uint32_t targetId) { return PacketBuilder(0x019F).U32(targetId).Fixed(); }

Packet RequestPetCommand(uint8_t command) { return PacketBuilder(0x01A1).U8(command).Fixed(); }

Packet RequestPetEmotion(uint32_t emotion) { return PacketBuilder(0x01A9).U32(emotion).Fixed(); }

// A 16-bit 0 comes before the command.
Packet RequestHomunculusCommand(uint8_t command) { return PacketBuilder(0x022D).U16(0).U8(command).Fixed(); }

Packet RequestMercenaryCommand(uint8_t command) { return PacketBuilder(0x029F).U8(command).Fixed(); }

std::span<const RequestEntry> CompanionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestTamePet>(0x019F, "RequestTamePet"),
      Entry<&RequestPetCommand>(0x01A1, "RequestPetCommand"),
      Entry<&RequestPetEmotion>(0x01A9, "RequestPetEmotion"),
      Entry<&RequestHomunculusCommand>(0x022D, "RequestHomunculusCommand"),
      Entry<&RequestMercenaryCommand>(0x029F, "RequestMercenaryCommand"),
  };
  return kList;
}

}  // namespace requests
