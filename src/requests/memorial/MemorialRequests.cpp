#include "requests/memorial/MemorialRequests.h"

namespace requests {

Packet RequestMemorialDungeonCommand(uint32_t command) { return PacketBuilder(0x02CF).U32(command).Fixed(); }

std::span<const RequestEntry> MemorialRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMemorialDungeonCommand>(0x02CF, "RequestMemorialDungeonCommand"),
  };
  return kList;
}

}  // namespace requests
