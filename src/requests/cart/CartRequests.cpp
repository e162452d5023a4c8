/*
 * Builds the six item moves to and from the cart, which share one eight-byte layout and differ
 * only in their id. The id alone tells the direction and the other container, so a mixed-up id
 * would still have the right size.
 */
#include "requests/cart/CartRequests.h"

namespace requests {

namespace {

// The index is 16 bits and the count 32; changing either width here changes all six packets.
Packet IndexCount(uint16_t id, uint16_t index, uint32_t count) {
  return PacketBuilder(id).U16(index).U32(count).Fixed();
}

}  // namespace

Packet RequestMoveToCart(uint16_t index, uint32_t count) { return IndexCount(0x0126, index, count); }

Packet RequestMoveFromCart(uint16_t index, uint32_t count) { return IndexCount(0x0127, index, count); }

Packet RequestMoveStorageToCart(uint16_t index, uint32_t count) { return IndexCount(0x0128, index, count); }

Packet RequestMoveCartToStorage(uint16_t index, uint32_t count) { return IndexCount(0x0129, index, count); }

// For the second storage the higher id leads into the cart and the lower one out of it, the
// reverse of 0x0128 and 0x0129.
Packet RequestMoveSecondStorageToCart(uint16_t index, uint32_t count) { return IndexCount(0x09E4, index, count); }

Packet RequestMoveCartToSecondStorage(uint16_t index, uint32_t count) { return IndexCount(0x09E3, index, count); }

std::span<const RequestEntry> CartRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMoveToCart>(0x0126, "RequestMoveToCart"),
      Entry<&RequestMoveFromCart>(0x0127, "RequestMoveFromCart"),
      Entry<&RequestMoveStorageToCart>(0x0128, "RequestMoveStorageToCart"),
      Entry<&RequestMoveCartToStorage>(0x0129, "RequestMoveCartToStorage"),
      Entry<&RequestMoveSecondStorageToCart>(0x09E4, "RequestMoveSecondStorageToCart"),
      Entry<&RequestMoveCartToSecondStorage>(0x09E3, "RequestMoveCartToSecondStorage"),
  };
  return kList;
}

}  // namespace requests
