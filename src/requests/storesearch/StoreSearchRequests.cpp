/*
 * Builds the packets of a shop search, from the query through its pages to opening a found shop.
 * Only the query varies in length, as it carries two lists of ids.
 */
#include "requests/storesearch/StoreSearchRequests.h"

namespace requests {

Packet RequestStoreSearch(uint8_t type, uint32_t maxPrice, uint32_t minPrice, std::span<const int32_t> itemIds,
                          std::span<const int32_t> cardIds) {
  PacketBuilder packet = VariablePacket(0x0835);
  packet.U8(type).U32(maxPrice).U32(minPrice);
  // Both counts precede the ids because the two lists follow as one unbroken run. Two items and
  // one card give the bytes 2 and 1, then three 32-bit ids, items first.
  packet.U8(static_cast<uint8_t>(itemIds.size())).U8(static_cast<uint8_t>(cardIds.size()));
  for (int32_t id : itemIds) packet.I32(id);
  for (int32_t id : cardIds) packet.I32(id);
  return packet.Variable();
}

Packet RequestStoreSearchNextPage() { return PacketBuilder(0x0838).Fixed(); }

Packet RequestStoreSearchClose() { return PacketBuilder(0x083B).Fixed(); }

Packet RequestStoreSearchOpenShop(uint32_t accountId, uint32_t storeId, uint32_t itemId) {
  return PacketBuilder(0x083C).U32(accountId).U32(storeId).U32(itemId).Fixed();
}

std::span<const RequestEntry> StoreSearchRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestStoreSearch>(0x0835, "RequestStoreSearch"),
      Entry<&RequestStoreSearchNextPage>(0x0838, "RequestStoreSearchNextPage"),
      Entry<&RequestStoreSearchClose>(0x083B, "RequestStoreSearchClose"),
      Entry<&RequestStoreSearchOpenShop>(0x083C, "RequestStoreSearchOpenShop"),
  };
  return kList;
}

}  // namespace requests
