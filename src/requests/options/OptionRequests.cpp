#include "requests/options/OptionRequests.h"

namespace requests {

Packet RequestPartyInvitations(uint8_t refuse) { return PacketBuilder(0x02C8).U8(refuse).Fixed(); }

Packet RequestCameraInfo(uint8_t reset, float distance, float rotation, float latitude) {
  return PacketBuilder(0x0A77).U8(reset).F32(distance).F32(rotation).F32(latitude).Fixed();
}

Packet RequestRemoveSetting(uint8_t on, int32_t value, uint8_t kind) {
  return PacketBuilder(0x0A5F).U8(on).I32(value).U8(kind).Fixed();
}

std::span<const RequestEntry> OptionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestPartyInvitations>(0x02C8, "RequestPartyInvitations"),
      Entry<&RequestCameraInfo>(0x0A77, "RequestCameraInfo"),
      Entry<&RequestRemoveSetting>(0x0A5F, "RequestRemoveSetting"),
  };
  return kList;
}

}  // namespace requests
