/*
 * Builds the packets for dealing with NPC shops. Apart from the buy-or-sell choice, each builder
 * opens a variable-length packet, appends one record per line and closes it with Variable(). The
 * record layout belongs to the packet id: field order and count width differ, so the loops can't
 * be swapped for one another.
 */
#include "requests/shops/ShopRequests.h"

namespace requests {

Packet RequestChooseNpcDeal(uint32_t npcId, bool buy) {
  return PacketBuilder(0x00C5).U32(npcId).U8(buy ? 1 : 0).Fixed();
}

Packet RequestNpcBuy(std::span<const NpcBuyEntry> lines) {
  PacketBuilder packet = VariablePacket(0x00C8);
  // Here the count comes before the item id and is sent in 16 bits, so 65535 is the largest count
  // that goes out unchanged.
  for (const NpcBuyEntry& line : lines) packet.U16(static_cast<uint16_t>(line.count)).U32(line.itemId);
  return packet.Variable();
}

Packet RequestNpcSell(std::span<const NpcSellEntry> lines) {
  PacketBuilder packet = VariablePacket(0x00C9);
  for (const NpcSellEntry& line : lines) packet.U16(line.index).U16(line.count);
  return packet.Variable();
}

Packet RequestBuyWithSecondCurrency(uint32_t shopId, std::span<const NpcBuyEntry> lines) {
  PacketBuilder packet = VariablePacket(0x0288);
  // Unlike 0x00C8, this packet states the number of lines ahead of the records.
  packet.U32(shopId).U16(static_cast<uint16_t>(lines.size()));
  for (const NpcBuyEntry& line : lines) packet.U16(static_cast<uint16_t>(line.count)).U32(line.itemId);
  return packet.Variable();
}

Packet RequestBuyInSpecialShop(std::span<const NpcBuyEntry> lines) {
  PacketBuilder packet = VariablePacket(0x09D6);
  // Here the item id comes first and the count keeps its full 32 bits.
  for (const NpcBuyEntry& line : lines) packet.U32(line.itemId).U32(line.count);
  return packet.Variable();
}

Packet RequestBuyInSpecialShopByIndex(std::span<const NpcBuyEntry> lines) {
  PacketBuilder packet = VariablePacket(0x0AAA);
  for (const NpcBuyEntry& line : lines) packet.U32(line.itemId).U32(line.count).U16(line.shopIndex);
  return packet.Variable();
}

Packet RequestNpcSaleChoice(uint32_t npcId, uint32_t sell, std::span<const NpcSellEntry> lines) {
  PacketBuilder packet = VariablePacket(0x07E4);
  // These two fields are written even when there are no lines, so closing the sale sends them
  // alone.
  packet.U32(npcId).U32(sell);
  for (const NpcSellEntry& line : lines) packet.U16(line.index).U16(line.count);
  return packet.Variable();
}

std::span<const RequestEntry> ShopRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestChooseNpcDeal>(0x00C5, "RequestChooseNpcDeal"),
      Entry<&RequestNpcBuy>(0x00C8, "RequestNpcBuy"),
      Entry<&RequestNpcSell>(0x00C9, "RequestNpcSell"),
      Entry<&RequestBuyWithSecondCurrency>(0x0288, "RequestBuyWithSecondCurrency"),
      Entry<&RequestBuyInSpecialShop>(0x09D6, "RequestBuyInSpecialShop"),
      Entry<&RequestBuyInSpecialShopByIndex>(0x0AAA, "RequestBuyInSpecialShopByIndex"),
      Entry<&RequestNpcSaleChoice>(0x07E4, "RequestNpcSaleChoice"),
  };
  return kList;
}

}  // namespace requests
