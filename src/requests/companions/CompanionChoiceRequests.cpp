/*
 * Builds the packets that name a pet or homunculus and those that carry a 16-bit pet value. Both
 * names go into a 24-byte field that keeps room for a 0 byte, so each rename is 26 bytes long
 * whatever the name.
 */
#include "requests/companions/CompanionChoiceRequests.h"

namespace requests {

Packet RequestRenamePet(std::string_view name) { return PacketBuilder(0x01A5).FixedText(name, 24).Fixed(); }

Packet RequestSelectPetEgg(uint16_t index) { return PacketBuilder(0x01A7).U16(index).Fixed(); }

Packet Request01A8(uint16_t value) { return PacketBuilder(0x01A8).U16(value).Fixed(); }

Packet RequestRenameHomunculus(std::string_view name) { return PacketBuilder(0x0231).FixedText(name, 24).Fixed(); }

std::span<const RequestEntry> CompanionChoiceRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRenamePet>(0x01A5, "RequestRenamePet"),
      Entry<&RequestSelectPetEgg>(0x01A7, "RequestSelectPetEgg"),
      Entry<&Request01A8>(0x01A8, "Request01A8"),
      Entry<&RequestRenameHomunculus>(0x0231, "RequestRenameHomunculus"),
  };
  return kList;
}

}  // namespace requests
