/*
 * Builds the packets for setting up, closing, browsing and trading with player shops, and lists
 * them by opcode. Each request starts a builder with its opcode, appends its fields in the order
 * they go out, and ends with Variable() when it carries a slot or line list or with Fixed() when
 * it does not. Two helpers write those lists, and their store flag picks the buying store layout
 * over the vending one. The order of the chained calls is the packet layout, so moving a call
 * changes what is sent.
 */
#include "requests/vending/VendingRequests.h"

namespace requests {

namespace {

constexpr size_t kTitleField = 80;
// Bytes per set-up slot: index 2 + count 2 + price 4 = 8 for vending, item id 4 + count 2 + price
// 4 = 10 for a store. They must match the fields written in WriteSetupSlots, which uses them only
// to size the empty room.
constexpr size_t kVendingSlot = 8, kStoreSlot = 10;
// Bytes per deal line: count 2 + index 2 = 4 for vending, index 2 + item id 4 + count 2 = 8 for a
// store.
constexpr size_t kVendingLine = 4, kStoreLine = 8;

// The filled slots: a buying store's by item id, a vending shop's by inventory
// index; the empty ones' room as 0 bytes after them.
void WriteSetupSlots(PacketBuilder& packet, std::span<const ShopSetupSlot> slots, bool store) {
  size_t empty = 0;
  for (const ShopSetupSlot& slot : slots) {
    // The index decides for buying stores too, although it is not sent there: a store slot with an
    // item id but index 0 counts as empty.
    if (slot.index == 0) {
      ++empty;
      continue;
    }
    if (store) packet.U32(slot.itemId).U16(slot.count);
    else packet.U16(slot.index).U16(slot.count);
    packet.U32(slot.price);
  }
  // Keeps the list as long as the span asks. Three vending slots with the middle one empty give 8
  // + 8 bytes of data, then 8 zero bytes: 24 in all.
  packet.Fill(empty * (store ? kStoreSlot : kVendingSlot));
}

// Unlike the set-up slots, an empty line keeps its position, so the lines after it do not move up.
// The two layouts also differ in order: vending puts the count before the index, a store the index
// first.
void WriteDealLines(PacketBuilder& packet, std::span<const ShopDealLine> lines, bool store) {
  for (const ShopDealLine& line : lines) {
    if (line.index == 0) packet.Fill(store ? kStoreLine : kVendingLine);
    else if (store) packet.U16(line.index).U32(line.itemId).U16(line.count);
    else packet.U16(line.count).U16(line.index);
  }
}

}  // namespace

Packet RequestOpenVending(std::string_view title, bool open, std::span<const ShopSetupSlot> slots) {
  PacketBuilder packet = VariablePacket(0x01B2);
  packet.FixedText(title, kTitleField).U8(open ? 1 : 0);
  WriteSetupSlots(packet, slots, false);
  return packet.Variable();
}

Packet RequestOpenBuyingStore(uint32_t limit, bool open, std::string_view title,
                              std::span<const ShopSetupSlot> slots) {
  PacketBuilder packet = VariablePacket(0x0811);
  // Here the open flag stands before the title, while the vending request has it after.
  packet.U32(limit).U8(open ? 1 : 0).FixedText(title, kTitleField);
  WriteSetupSlots(packet, slots, true);
  return packet.Variable();
}

Packet RequestOpenVendingAt(std::string_view title, uint16_t x, uint16_t y, std::span<const ShopSetupSlot> slots) {
  PacketBuilder packet = VariablePacket(0x0A7F);
  packet.FixedText(title, kTitleField).U16(x).U16(y);
  WriteSetupSlots(packet, slots, false);
  return packet.Variable();
}

Packet RequestOpenBuyingStoreAt(uint32_t limit, std::string_view title, uint16_t x, uint16_t y,
                                std::span<const ShopSetupSlot> slots) {
  PacketBuilder packet = VariablePacket(0x0A92);
  // The 32-bit 0 between limit and title is part of the layout; callers have no parameter for it.
  packet.U32(limit).U32(0).FixedText(title, kTitleField).U16(x).U16(y);
  WriteSetupSlots(packet, slots, true);
  return packet.Variable();
}

Packet RequestCloseVending() { return PacketBuilder(0x012E).Fixed(); }

Packet RequestWithdrawCellShop(uint32_t value) { return PacketBuilder(0x0A80).U32(value).Fixed(); }

Packet RequestReturnCellShopGrant() { return PacketBuilder(0x0A8C).Fixed(); }

Packet RequestReturnCellStoreGrant() { return PacketBuilder(0x0A94).Fixed(); }

Packet RequestBrowseVending(uint32_t accountId) { return PacketBuilder(0x0130).U32(accountId).Fixed(); }

Packet RequestBrowseBuyingStore(uint32_t accountId) { return PacketBuilder(0x0817).U32(accountId).Fixed(); }

Packet RequestBuyFromVending(uint32_t sellerId, uint32_t shopId, std::span<const ShopDealLine> lines) {
  PacketBuilder packet = VariablePacket(0x0801);
  packet.U32(sellerId).U32(shopId);
  WriteDealLines(packet, lines, false);
  return packet.Variable();
}

Packet RequestSellToBuyingStore(uint32_t ownerId, uint32_t storeId, std::span<const ShopDealLine> lines) {
  PacketBuilder packet = VariablePacket(0x0819);
  packet.U32(ownerId).U32(storeId);
  WriteDealLines(packet, lines, true);
  return packet.Variable();
}

std::span<const RequestEntry> VendingRequestList() {
  // Static, because the returned span points into it. Each opcode repeats the one in its function,
  // so the two change together.
  static constexpr RequestEntry kList[] = {
      Entry<&RequestOpenVending>(0x01B2, "RequestOpenVending"),
      Entry<&RequestOpenBuyingStore>(0x0811, "RequestOpenBuyingStore"),
      Entry<&RequestOpenVendingAt>(0x0A7F, "RequestOpenVendingAt"),
      Entry<&RequestOpenBuyingStoreAt>(0x0A92, "RequestOpenBuyingStoreAt"),
      Entry<&RequestCloseVending>(0x012E, "RequestCloseVending"),
      Entry<&RequestWithdrawCellShop>(0x0A80, "RequestWithdrawCellShop"),
      Entry<&RequestReturnCellShopGrant>(0x0A8C, "RequestReturnCellShopGrant"),
      Entry<&RequestReturnCellStoreGrant>(0x0A94, "RequestReturnCellStoreGrant"),
      Entry<&RequestBrowseVending>(0x0130, "RequestBrowseVending"),
      Entry<&RequestBrowseBuyingStore>(0x0817, "RequestBrowseBuyingStore"),
      Entry<&RequestBuyFromVending>(0x0801, "RequestBuyFromVending"),
      Entry<&RequestSellToBuyingStore>(0x0819, "RequestSellToBuyingStore"),
  };
  return kList;
}

}  // namespace requests
