/*
 * Builds the packets that answer the item-making, card, refining and repair choices. Most carry an
 * id or index picked by the player, and the caller cancels through the value itself, not through a
 * separate request.
 */
#include "requests/crafting/CraftingRequests.h"

namespace requests {

Packet RequestSelectMakeItem(uint16_t itemId) { return PacketBuilder(0x017A).U16(itemId).Fixed(); }

Packet RequestInsertCard(uint16_t cardIndex, uint16_t equipmentIndex) {
  return PacketBuilder(0x017C).U16(cardIndex).U16(equipmentIndex).Fixed();
}

Packet RequestMakeArrow(uint32_t itemId) { return PacketBuilder(0x01AE).U32(itemId).Fixed(); }

Packet RequestMakeItemOfKind(uint16_t kind, uint32_t itemId) {
  // A cancel of -1 arrives in the unsigned itemId as 0xFFFFFFFF and is written as FF FF FF FF
  // after the kind.
  return PacketBuilder(0x025B).U16(kind).U32(itemId).Fixed();
}

Packet RequestRefineItem(uint32_t index) { return PacketBuilder(0x0222).U32(index).Fixed(); }

Packet RequestRepairItem(const std::array<uint8_t, 24>& record) {
  // The record is copied byte for byte, and the array type fixes its 24 bytes at compile time,
  // giving a packet of 26.
  return PacketBuilder(0x0B66).Bytes(record.data(), record.size()).Fixed();
}

std::span<const RequestEntry> CraftingRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestSelectMakeItem>(0x017A, "RequestSelectMakeItem"),
      Entry<&RequestInsertCard>(0x017C, "RequestInsertCard"),
      Entry<&RequestMakeArrow>(0x01AE, "RequestMakeArrow"),
      Entry<&RequestMakeItemOfKind>(0x025B, "RequestMakeItemOfKind"),
      Entry<&RequestRefineItem>(0x0222, "RequestRefineItem"),
      Entry<&RequestRepairItem>(0x0B66, "RequestRepairItem"),
  };
  return kList;
}

}  // namespace requests
