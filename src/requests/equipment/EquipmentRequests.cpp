/*
 * Builds the wear and take-off packets. Wearing sends the index and then 32 location bits, 8 bytes
 * in all; taking off needs only the index.
 */
#include "requests/equipment/EquipmentRequests.h"

namespace requests {

Packet RequestEquipItem(uint16_t index, uint32_t location) {
  return PacketBuilder(0x0998).U16(index).U32(location).Fixed();
}

Packet RequestUnequipItem(uint16_t index) { return PacketBuilder(0x00AB).U16(index).Fixed(); }

std::span<const RequestEntry> EquipmentRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestEquipItem>(0x0998, "RequestEquipItem"),
      Entry<&RequestUnequipItem>(0x00AB, "RequestUnequipItem"),
  };
  return kList;
}

}  // namespace requests
