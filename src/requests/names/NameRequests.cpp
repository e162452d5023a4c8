#include "requests/names/NameRequests.h"

namespace requests {

Packet RequestCharacterName(uint32_t characterId) { return PacketBuilder(0x0369).U32(characterId).Fixed(); }

Packet RequestActorName(uint32_t id) { return PacketBuilder(0x0368).U32(id).Fixed(); }

std::span<const RequestEntry> NameRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCharacterName>(0x0369, "RequestCharacterName"),
      Entry<&RequestActorName>(0x0368, "RequestActorName"),
  };
  return kList;
}

}  // namespace requests
