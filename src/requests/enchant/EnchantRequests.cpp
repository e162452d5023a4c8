/*
 * Builds the enchant window's packets. Four of them open with the same fields, written by one
 * helper that returns the unfinished builder; each caller adds its own tail, if it has one, and
 * then finishes the packet. The close request carries the id alone.
 */
#include "requests/enchant/EnchantRequests.h"

namespace requests {

namespace {

PacketBuilder Enchant(uint16_t id, uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex) {
  PacketBuilder packet(id);
  // The chain's result is dropped, so these calls must change packet itself. They write the common
  // 12 bytes (2+4+4+2), low half first; the material id then makes 16 and the slot 14, while the
  // enchant and reset packets stay at 12.
  packet.U32(enchantLow).U32(enchantHigh).U16(itemIndex);
  return packet;
}

}  // namespace

Packet RequestEnchant(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex) {
  return Enchant(0x0B9B, enchantLow, enchantHigh, itemIndex).Fixed();
}

Packet RequestPerfectEnchant(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex, uint32_t materialId) {
  return Enchant(0x0B9C, enchantLow, enchantHigh, itemIndex).U32(materialId).Fixed();
}

Packet RequestEnchantUpgrade(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex, uint16_t slot) {
  return Enchant(0x0B9D, enchantLow, enchantHigh, itemIndex).U16(slot).Fixed();
}

Packet RequestEnchantReset(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex) {
  return Enchant(0x0B9E, enchantLow, enchantHigh, itemIndex).Fixed();
}

Packet RequestEnchantClose() { return PacketBuilder(0x0BA0).Fixed(); }

std::span<const RequestEntry> EnchantRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestEnchant>(0x0B9B, "RequestEnchant"),
      Entry<&RequestPerfectEnchant>(0x0B9C, "RequestPerfectEnchant"),
      Entry<&RequestEnchantUpgrade>(0x0B9D, "RequestEnchantUpgrade"),
      Entry<&RequestEnchantReset>(0x0B9E, "RequestEnchantReset"),
      Entry<&RequestEnchantClose>(0x0BA0, "RequestEnchantClose"),
  };
  return kList;
}

}  // namespace requests
