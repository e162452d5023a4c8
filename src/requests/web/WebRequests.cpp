/*
 * Builds the fixed packet that reports an uploaded guild emblem, and lists it under the same
 * opcode for lookup.
 */
#include "requests/web/WebRequests.h"

namespace requests {

Packet RequestEmblemUploaded(uint32_t guildId, uint32_t version) {
  return PacketBuilder(0x0B46).U32(guildId).U32(version).Fixed();
}

std::span<const RequestEntry> WebRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestEmblemUploaded>(0x0B46, "RequestEmblemUploaded"),
  };
  return kList;
}

}  // namespace requests
