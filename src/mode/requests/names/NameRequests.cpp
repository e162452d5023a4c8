/*
 * Builds the request for a character's name from its 32-bit id alone, and lists it under packet id
 * 0x0369.
 */
#include "mode/requests/names/NameRequests.h"

namespace requests {

Packet RequestCharacterName(uint32_t characterId) { return PacketBuilder(0x0369).U32(characterId).Fixed(); }

std::span<const RequestEntry> NameRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCharacterName>(0x0369, "RequestCharacterName"),
  };
  return kList;
}

}  // namespace requests
