#include "requests/misc/NumberedRequests.h"

namespace requests {

Packet Request0102(uint32_t value) { return PacketBuilder(0x0102).U32(value).Fixed(); }

Packet Request023F() { return PacketBuilder(0x023F).Fixed(); }

Packet Request0273(uint32_t value, const std::array<uint8_t, 24>& field) {
  return PacketBuilder(0x0273).U32(value).Bytes(field.data(), field.size()).Fixed();
}

Packet Request0244(uint32_t value) { return PacketBuilder(0x0244).U32(value).Fixed(); }

Packet Request0279() { return PacketBuilder(0x0279).Fixed(); }

std::span<const RequestEntry> NumberedRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&Request0102>(0x0102, "Request0102"),
      Entry<&Request023F>(0x023F, "Request023F"),
      Entry<&Request0273>(0x0273, "Request0273"),
      Entry<&Request0244>(0x0244, "Request0244"),
      Entry<&Request0279>(0x0279, "Request0279"),
  };
  return kList;
}

}  // namespace requests
