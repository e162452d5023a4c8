/*
 * Builds the packet that stores one shortcut slot, writing the fields in parameter order with
 * widths that match the parameter types.
 */
#include "requests/shortcuts/ShortcutRequests.h"

namespace requests {

Packet RequestUpdateShortcutSlot(uint16_t table, uint16_t slot, uint8_t kind, uint32_t id, uint16_t value) {
  return PacketBuilder(0x0B21).U16(table).U16(slot).U8(kind).U32(id).U16(value).Fixed();
}

std::span<const RequestEntry> ShortcutRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestUpdateShortcutSlot>(0x0B21, "RequestUpdateShortcutSlot"),
  };
  return kList;
}

}  // namespace requests
