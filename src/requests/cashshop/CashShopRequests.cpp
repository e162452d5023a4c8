/*
 * Builds the cash shop packets: a purchase whose length depends on the chosen lines, and
 * fixed-size ones for the other steps, three of them a bare id.
 */
#include "requests/cashshop/CashShopRequests.h"

namespace requests {

Packet RequestCashShopTabs() { return PacketBuilder(0x08C9).Fixed(); }

Packet RequestCashShopRefused() { return PacketBuilder(0x0844).Fixed(); }

Packet RequestOpenCashShop(uint32_t tab) { return PacketBuilder(0x0B6D).U32(tab).Fixed(); }

// The line count and the free cash come before the lines, and each line takes 10 bytes: two lines
// give 4 + 2 + 4 + 20 = 30. Without lines the packet is 10 bytes.
Packet RequestCashShopBuy(int32_t freeCash, std::span<const CashShopBuyLine> lines) {
  PacketBuilder packet = VariablePacket(0x0848);
  packet.U16(static_cast<uint16_t>(lines.size())).I32(freeCash);
  for (const CashShopBuyLine& line : lines) packet.U32(line.itemId).U32(line.count).U16(line.tab);
  return packet.Variable();
}

Packet RequestCashShopClose() { return PacketBuilder(0x084A).Fixed(); }

Packet RequestCashShopStock(uint32_t accountId, uint32_t itemId) {
  return PacketBuilder(0x09C3).U32(accountId).U32(itemId).Fixed();
}

// The rows need not be in id order, since the check looks each id up by itself and RequestIds
// sorts its result.
std::span<const RequestEntry> CashShopRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCashShopTabs>(0x08C9, "RequestCashShopTabs"),
      Entry<&RequestCashShopRefused>(0x0844, "RequestCashShopRefused"),
      Entry<&RequestCashShopBuy>(0x0848, "RequestCashShopBuy"),
      Entry<&RequestCashShopClose>(0x084A, "RequestCashShopClose"),
      Entry<&RequestCashShopStock>(0x09C3, "RequestCashShopStock"),
      Entry<&RequestOpenCashShop>(0x0B6D, "RequestOpenCashShop"),
  };
  return kList;
}

}  // namespace requests
