/*
 * Builds the item packets by writing the fields in the order the server reads them, and lists each
 * builder under its id for the table of features.
 */
#include "mode/requests/items/ItemRequests.h"

namespace requests {

// The body is two 16-bit fields, index before count. Both have the same type, so swapped arguments
// would compile and name another item.
Packet RequestDropItem(uint16_t index, uint16_t count) { return PacketBuilder(0x0363).U16(index).U16(count).Fixed(); }

Packet RequestPersonalTabMove(uint16_t index, uint8_t flag) {
  return PacketBuilder(0x0907).U16(index).U8(flag).Fixed();
}

Packet RequestChooseTitle(uint32_t titleId) { return PacketBuilder(0x0A2E).U32(titleId).Fixed(); }

Packet RequestUnequipAll() { return PacketBuilder(0x0BAD).Fixed(); }

// The entries are static, so the returned span stays valid after the call.
std::span<const RequestEntry> ItemRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestDropItem>(0x0363, "RequestDropItem"),
      Entry<&RequestPersonalTabMove>(0x0907, "RequestPersonalTabMove"),
      Entry<&RequestChooseTitle>(0x0A2E, "RequestChooseTitle"),
      Entry<&RequestUnequipAll>(0x0BAD, "RequestUnequipAll"),
  };
  return kList;
}

}  // namespace requests
