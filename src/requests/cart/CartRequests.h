#pragma once
// The requests of the cart: moving items between it and the inventory or the
// storage (or the second storage).
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0126: moves count of the inventory item at index into the cart.
Packet RequestMoveToCart(uint16_t index, uint32_t count);
// 0x0127: moves count of the cart item at index into the inventory.
Packet RequestMoveFromCart(uint16_t index, uint32_t count);
// 0x0128: moves count of the storage item at index into the cart.
Packet RequestMoveStorageToCart(uint16_t index, uint32_t count);
// 0x0129: moves count of the cart item at index into the storage.
Packet RequestMoveCartToStorage(uint16_t index, uint32_t count);
// 0x09E4: moves count of the second storage's item at index into the cart.
Packet RequestMoveSecondStorageToCart(uint16_t index, uint32_t count);
// 0x09E3: moves count of the cart item at index into the second storage.
Packet RequestMoveCartToSecondStorage(uint16_t index, uint32_t count);

std::span<const RequestEntry> CartRequestList();

}  // namespace requests
