/*
 * Builds the requests for the player's items as fixed-size packets, each from its arguments alone.
 * Items in the inventory are named by a 16-bit index, while ground items, items to make and titles
 * go by 32-bit ids.
 */
#include "requests/items/ItemRequests.h"

namespace requests {

Packet RequestDropItem(uint16_t index, uint16_t count) { return PacketBuilder(0x0363).U16(index).U16(count).Fixed(); }

Packet RequestUseItem(uint16_t index, uint32_t accountId) {
  return PacketBuilder(0x0439).U16(index).U32(accountId).Fixed();
}

// Starts as 0x0439 does, with the index and the account id, then adds the box's item id and the
// chosen set: 2 + 4 + 4 + 4 = 14 bytes.
Packet RequestUsePackageItem(uint16_t index, uint32_t accountId, uint32_t boxItemId, uint32_t setId) {
  return PacketBuilder(0x0BAF).U16(index).U32(accountId).U32(boxItemId).U32(setId).Fixed();
}

Packet RequestIdentifyItem(uint16_t index) { return PacketBuilder(0x0178).U16(index).Fixed(); }

Packet RequestMakeItem(uint32_t itemId, std::array<uint32_t, 3> materials) {
  PacketBuilder packet(0x018E);
  packet.U32(itemId);
  // All three materials are written in the array's order, those that are 0 too, so the body stays
  // at 4 + 3 × 4 = 16 bytes.
  for (uint32_t material : materials) packet.U32(material);
  return packet.Fixed();
}

Packet RequestPickUpItem(uint32_t groundItemId) { return PacketBuilder(0x0362).U32(groundItemId).Fixed(); }

Packet RequestPersonalTabMove(uint16_t index, uint8_t flag) {
  return PacketBuilder(0x0907).U16(index).U8(flag).Fixed();
}

Packet RequestAppraiseItem(uint16_t index) { return PacketBuilder(0x0A35).U16(index).Fixed(); }

Packet RequestChooseTitle(uint32_t titleId) { return PacketBuilder(0x0A2E).U32(titleId).Fixed(); }

Packet RequestUnequipAll() { return PacketBuilder(0x0BAD).Fixed(); }

// Each id stands here and in its builder, so the two must be changed together.
std::span<const RequestEntry> ItemRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestDropItem>(0x0363, "RequestDropItem"),
      Entry<&RequestUseItem>(0x0439, "RequestUseItem"),
      Entry<&RequestUsePackageItem>(0x0BAF, "RequestUsePackageItem"),
      Entry<&RequestIdentifyItem>(0x0178, "RequestIdentifyItem"),
      Entry<&RequestMakeItem>(0x018E, "RequestMakeItem"),
      Entry<&RequestPickUpItem>(0x0362, "RequestPickUpItem"),
      Entry<&RequestPersonalTabMove>(0x0907, "RequestPersonalTabMove"),
      Entry<&RequestAppraiseItem>(0x0A35, "RequestAppraiseItem"),
      Entry<&RequestChooseTitle>(0x0A2E, "RequestChooseTitle"),
      Entry<&RequestUnequipAll>(0x0BAD, "RequestUnequipAll"),
  };
  return kList;
}

}  // namespace requests
